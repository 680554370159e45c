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
//
// The host is outside the game's control, so what it sends is bounded: at most
// kMaxPending messages wait at once (a message posted to a full queue is
// dropped, and the next delivery says in one line how many were), and a name
// longer than kMaxNameBytes is kept cut, with its whole length, for the log:
// no route has so long a name, so the message is dropped as unknown. Names
// reach the log through Log::value, escaped and cut.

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
    // The names' whole lengths, longer than the names kept when they were cut.
    size_t targetBytes = 0;
    size_t methodBytes = 0;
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
    // Far above what a host sends between two frames (a few messages per ad or
    // page), and a bound on the queue's memory with names cut as below.
    static constexpr size_t kMaxPending = 4096;
    static constexpr size_t kMaxNameBytes = 256;

    static HostMessages& get();

    // Any thread. False when the queue was full and the message is dropped.
    bool post(std::string target, std::string method);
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
    size_t dropped_ = 0;  // posted to a full queue since the last delivery
    std::vector<Receiver> receivers_;
};

}  // namespace quiver
