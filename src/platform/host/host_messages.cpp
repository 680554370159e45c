#include "platform/host/host_messages.h"

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"

namespace quiver {

HostMessages& HostMessages::get() { return processWide(&HostMessages::resetForProcess); }

void HostMessages::resetForProcess() {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
}

void HostMessages::post(std::string target, std::string method) {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.push_back({std::move(target), std::move(method)});
}

size_t HostMessages::queued() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size();
}

void HostMessages::setReceiver(const std::string& objectName, std::vector<HostRoute> routes) {
    for (auto& r : receivers_)
        if (r.objectName == objectName) {
            r.routes = std::move(routes);
            return;
        }
    receivers_.push_back({objectName, std::move(routes)});
}

// Messages posted while the batch is dispatched (by the host, or by a host
// call made from a handler) wait for the next frame.
void HostMessages::deliver() {
    std::vector<HostMessage> batch;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        batch.swap(queue_);
    }
    for (auto& message : batch) dispatch(message);
}

const HostRoute* HostMessages::route(const HostMessage& message) const {
    for (auto& r : receivers_) {
        if (r.objectName != message.target) continue;
        for (auto& route : r.routes)
            if (route.message == message.method) return &route;
    }
    return nullptr;
}

void HostMessages::dispatch(const HostMessage& message) const {
    std::string what = "host message " + message.target + "." + message.method;
    const HostRoute* r = route(message);
    if (!r) {
        Log::write(what + ": not a known message, dropped");
        return;
    }
    Ref<SceneObject> receiver = World::get().find(message.target);
    if (!receiver) {
        Log::write(what + ": no active scene object named '" + message.target + "', dropped");
        return;
    }
    Callback call = r->bind(*receiver);
    if (!call) {
        Log::write(what + ": '" + message.target + "' has no component that receives it, dropped");
        return;
    }
    World::guarded(*call.target(), message.method.c_str(), [&call] { call(); });
}

}  // namespace quiver
