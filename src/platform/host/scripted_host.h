#pragma once
// A host for tests: records every call in order, answers int methods with set
// values (0 unless told), fails named methods on demand, and can reply to a
// call with host messages, as a phone's host would.
//
// Recorded calls read "Class.method()", "Class.method(argument)" and
// "activity.method()"; a failed call is recorded before it throws.

#include <map>
#include <string>
#include <vector>

#include "platform/host/host_bridge.h"

namespace quiver {

class ScriptedHost : public HostBridge {
public:
    // A fresh scripted host, installed as the current bridge.
    static ScriptedHost& install();

    void callStatic(const std::string& className, const std::string& method) override;
    void callStatic(const std::string& className, const std::string& method, const std::string& argument) override;
    int callActivityInt(const std::string& method) override;

    const std::vector<std::string>& calls() const { return calls_; }
    // The arguments of every "androidToast" call, in order.
    std::vector<std::string> toasts() const { return toasts_; }
    void clearCalls();

    void answer(const std::string& intMethod, int value) { answers_[intMethod] = value; }
    // Every later call of `method` (static or int) throws HostError(what).
    void failOn(const std::string& method, std::string what = "");
    // After a successful call of `method`, posts these messages to `target`.
    void replyTo(const std::string& method, std::vector<std::string> messages, std::string target = "ADManager");

private:
    void handle(const std::string& method, std::string record);

    std::vector<std::string> calls_;
    std::vector<std::string> toasts_;
    std::map<std::string, int> answers_;
    std::map<std::string, std::string> failures_;
    std::map<std::string, std::pair<std::string, std::vector<std::string>>> replies_;
};

}  // namespace quiver
