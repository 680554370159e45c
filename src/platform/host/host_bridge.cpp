/*
 * Keeps the process's current bridge in one slot that is never null. Before an install it holds
 * AbsentHost, whose host calls throw but whose inherited frame() does nothing, so the engine's
 * frames still run.
 */
#include "platform/host/host_bridge.h"

#include "platform/core/process_state.h"

namespace quiver {

namespace {

class AbsentHost : public HostBridge {
public:
    void callStatic(const std::string& className, const std::string& method) override {
        fail(className + "." + method + "()");
    }
    void callStatic(const std::string& className, const std::string& method, const std::string&) override {
        fail(className + "." + method + "(String)");
    }
    int callActivityInt(const std::string& method) override {
        fail("activity." + method + "()");
        return 0;
    }

private:
    [[noreturn]] static void fail(const std::string& call) {
        throw HostError("no host application: " + call + " cannot be called");
    }
};

std::shared_ptr<HostBridge>& slot() {
    static std::shared_ptr<HostBridge>* bridge = [] {
        // Never deleted, so the pointer captured by the reset handler stays valid until the
        // process ends.
        auto* b = new std::shared_ptr<HostBridge>(std::make_shared<AbsentHost>());
        ProcessState::onReset([b] { *b = std::make_shared<AbsentHost>(); });
        return b;
    }();
    return *bridge;
}

}  // namespace

HostBridge& HostBridge::current() { return *slot(); }

void HostBridge::install(std::shared_ptr<HostBridge> bridge) {
    // Drops the slot's share of the old bridge, so a reference taken from current() earlier may
    // dangle.
    slot() = bridge ? std::move(bridge) : std::make_shared<AbsentHost>();
}

}  // namespace quiver
