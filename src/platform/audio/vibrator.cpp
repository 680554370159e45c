/*
 * Keeps the process's one vibrator in a slot made on first use, which get() fills with a silent
 * one whenever it is empty.
 */
#include "platform/audio/vibrator.h"

#include "platform/core/process_state.h"

namespace quiver {

namespace {

std::unique_ptr<Vibrator>& installed() {
    static std::unique_ptr<Vibrator>* vibrator = [] {
        auto* v = new std::unique_ptr<Vibrator>();
        // The slot itself is not deleted, so the pointer captured here stays valid.
        ProcessState::onReset([v] { v->reset(); });
        return v;
    }();
    return *vibrator;
}

}  // namespace

Vibrator& Vibrator::get() {
    auto& vibrator = installed();
    if (!vibrator) vibrator = std::make_unique<SilentVibrator>();
    return *vibrator;
}

void Vibrator::install(std::unique_ptr<Vibrator> vibrator) { installed() = std::move(vibrator); }

}  // namespace quiver
