/*
 * Plays the host from tables set up in advance, keyed by method name alone, so methods of the same
 * name in different classes share their answers, failures and replies. Every call goes through
 * handle() first.
 */
#include "platform/host/scripted_host.h"

#include <memory>

#include "platform/host/host_messages.h"

namespace quiver {

ScriptedHost& ScriptedHost::install() {
    auto host = std::make_shared<ScriptedHost>();
    ScriptedHost& ref = *host;
    HostBridge::install(std::move(host));
    return ref;
}

void ScriptedHost::callStatic(const std::string& className, const std::string& method) {
    handle(method, className + "." + method + "()");
}

void ScriptedHost::callStatic(const std::string& className, const std::string& method, const std::string& argument) {
    handle(method, className + "." + method + "(" + argument + ")");
    // A scripted failure throws in handle(), so a failed toast is in calls_ but not here.
    if (method == "androidToast") toasts_.push_back(argument);
}

int ScriptedHost::callActivityInt(const std::string& method) {
    handle(method, "activity." + method + "()");
    auto it = answers_.find(method);
    return it == answers_.end() ? 0 : it->second;
}

// Scripted answers, failures and replies stay in force.
void ScriptedHost::clearCalls() {
    calls_.clear();
    toasts_.clear();
}

void ScriptedHost::failOn(const std::string& method, std::string what) {
    failures_[method] = what.empty() ? "scripted failure of " + method : std::move(what);
}

void ScriptedHost::replyTo(const std::string& method, std::vector<std::string> messages, std::string target) {
    replies_[method] = {std::move(target), std::move(messages)};
}

// Recording comes first so that failed calls show up too; a failure then prevents the replies.
// Replies are only queued, and run at the next HostMessages::deliver().
void ScriptedHost::handle(const std::string& method, std::string record) {
    calls_.push_back(std::move(record));
    if (auto f = failures_.find(method); f != failures_.end()) throw HostError(f->second);
    if (auto r = replies_.find(method); r != replies_.end())
        for (auto& message : r->second.second) HostMessages::get().post(r->second.first, message);
}

}  // namespace quiver
