#pragma once
// Messages from the host application: a target object name and a method
// name, with no data. The host may post them from any thread; they wait in a
// locked queue until the frame delivers them on the main thread (Engine phase
// 1), in the order they were posted.
//
// Only known messages are dispatched: the game registers, for each receiver
// object name, the message names it accepts, each bound to a method of one of
// the object's components. Delivery finds the active scene object of that name
// and calls the method there, guarded: an exception ends that message only.
// A message for an unknown receiver or method, or whose receiver is not in
// the scene, is logged and dropped.

#include <functional>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/callback.h"
#include "platform/core/scene_object.h"

namespace quiver {

struct HostMessage {
    std::string target;
    std::string method;
};

// One accepted message: its name and how to bind it on the receiver object
// (an empty Callback when the object lacks the component).
struct HostRoute {
    std::string message;
    std::function<Callback(const SceneObject& receiver)> bind;
};

template <class T>
HostRoute hostRoute(std::string message, void (T::*method)()) {
    return {std::move(message), [method](const SceneObject& receiver) {
                if (auto c = receiver.getComponent<T>()) return Callback::method(c, method);
                return Callback();
            }};
}

class HostMessages {
public:
    static HostMessages& get();

    // Any thread.
    void post(std::string target, std::string method);
    size_t queued() const;

    // Main thread. Receivers are the game's configuration: a process-state
    // reset empties the queue but keeps them.
    void setReceiver(const std::string& objectName, std::vector<HostRoute> routes);
    void deliver();

private:
    void resetForProcess();
    struct Receiver {
        std::string objectName;
        std::vector<HostRoute> routes;
    };
    void dispatch(const HostMessage& message) const;
    const HostRoute* route(const HostMessage& message) const;

    mutable std::mutex mutex_;
    std::vector<HostMessage> queue_;
    std::vector<Receiver> receivers_;
};

}  // namespace quiver
