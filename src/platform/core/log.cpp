#include "platform/core/log.h"

#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>

#include "platform/core/process_state.h"

namespace quiver {
namespace {

struct Sinks {
    std::vector<std::pair<int, Log::Sink>> list;
    int nextId = 1;
};

Sinks& sinks() {
    static Sinks s;
    return s;
}

}  // namespace

void Log::write(std::string_view line) {
    auto& all = sinks().list;
    if (all.empty()) {
        std::fwrite(line.data(), 1, line.size(), stderr);
        std::fputc('\n', stderr);
        return;
    }
    auto copy = all;  // a sink may detach itself while writing
    for (auto& [id, sink] : copy) sink(line);
}

void Log::error(std::string_view what) { write("ERROR: " + std::string(what)); }

int Log::addSink(Sink sink) {
    int id = sinks().nextId++;
    sinks().list.emplace_back(id, std::move(sink));
    return id;
}

void Log::removeSink(int id) {
    auto& all = sinks().list;
    std::erase_if(all, [id](auto& entry) { return entry.first == id; });
}

void Log::toStdout() {
    addSink([](std::string_view line) {
        std::fwrite(line.data(), 1, line.size(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    });
}

void Log::toFile(const std::string& path) {
    auto file = std::make_shared<std::ofstream>(path, std::ios::app);
    if (!*file) {
        error("cannot open log file " + path);
        return;
    }
    addSink([file](std::string_view line) { *file << line << '\n' << std::flush; });
}

LogCapture::LogCapture() {
    id_ = Log::addSink([this](std::string_view line) { lines_.emplace_back(line); });
}

LogCapture::~LogCapture() { Log::removeSink(id_); }

bool LogCapture::contains(std::string_view text) const {
    for (auto& line : lines_)
        if (line.find(text) != std::string::npos) return true;
    return false;
}

int LogCapture::count(std::string_view line) const {
    int n = 0;
    for (auto& l : lines_) n += (l == line);
    return n;
}

}  // namespace quiver
