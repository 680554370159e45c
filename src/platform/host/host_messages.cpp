/*
 * Queues named messages from the host under a lock and runs them in batches on the main thread.
 * post() cuts overlong names, then queues the message or counts it as dropped. deliver() takes the
 * whole queue at once and hands the messages to dispatch(), which looks for the route, then the
 * scene object, then the component method, and logs and drops the message when one of them is
 * missing. mutex_ guards queue_ and dropped_ but not receivers_, so setReceiver() and deliver()
 * must stay on one thread.
 */
#include "platform/host/host_messages.h"

#include "platform/core/log.h"
#include "platform/core/process_state.h"
#include "platform/core/world.h"

namespace quiver {

namespace {

// Kept to kMaxNameBytes (a copy, so the long one's memory goes with it).
std::string kept(std::string name) {
    if (name.size() <= HostMessages::kMaxNameBytes) return name;
    return name.substr(0, HostMessages::kMaxNameBytes);
}

// A 300-byte name is kept as 256 bytes beside the length 300, and 300 > 256 marks it as cut.
bool wasCut(const HostMessage& message) {
    return message.targetBytes > message.target.size() || message.methodBytes > message.method.size();
}

}  // namespace

HostMessages& HostMessages::get() { return processWide(&HostMessages::resetForProcess); }

void HostMessages::resetForProcess() {
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
    dropped_ = 0;
}

bool HostMessages::post(std::string target, std::string method) {
    // The sizes are read before the moves below, which leave the strings' contents unspecified.
    size_t targetBytes = target.size(), methodBytes = method.size();
    HostMessage message{kept(std::move(target)), kept(std::move(method)), targetBytes, methodBytes};
    std::lock_guard<std::mutex> lock(mutex_);
    if (queue_.size() >= kMaxPending) {
        ++dropped_;
        return false;
    }
    queue_.push_back(std::move(message));
    return true;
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
    size_t dropped = 0;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        // Only the swap happens under the lock: a handler that leads to post() would deadlock if
        // mutex_ were still held during dispatch.
        batch.swap(queue_);
        std::swap(dropped, dropped_);
    }
    if (dropped > 0)
        Log::write("host messages: " + std::to_string(dropped) + " dropped, posted while " +
                   std::to_string(kMaxPending) + " were waiting");
    for (auto& message : batch) dispatch(message);
}

const HostRoute* HostMessages::route(const HostMessage& message) const {
    // Without this test, a longer name whose first 256 bytes equal a route's name would match that
    // route.
    if (wasCut(message)) return nullptr;
    for (auto& r : receivers_) {
        if (r.objectName != message.target) continue;
        for (auto& route : r.routes)
            if (route.message == message.method) return &route;
    }
    return nullptr;
}

void HostMessages::dispatch(const HostMessage& message) const {
    std::string target = Log::value(message.target, message.targetBytes);
    std::string what = "host message " + target + "." + Log::value(message.method, message.methodBytes);
    const HostRoute* r = route(message);
    if (!r) {
        Log::write(what + ": not a known message, dropped");
        return;
    }
    Ref<SceneObject> receiver = World::get().find(message.target);
    if (!receiver) {
        Log::write(what + ": no active scene object named '" + target + "', dropped");
        return;
    }
    Callback call = r->bind(*receiver);
    if (!call) {
        Log::write(what + ": '" + target + "' has no component that receives it, dropped");
        return;
    }
    World::guarded(*call.target(), message.method.c_str(), [&call] { call(); });
}

}  // namespace quiver
