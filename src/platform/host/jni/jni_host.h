#pragma once
// The host bridge over JNI: the game's side of the Android host activity, and
// of the Java stand-in host that the JVM test runs against.
//
// Class names are given with dots and looked up with slashes. Strings cross
// as UTF-16, so any Unicode text arrives intact. After every JNI step a
// pending Java exception is described (to stderr), cleared and thrown as
// HostError; every local reference is released before a call returns.
//
// The current activity is the object in a static field that the host class
// keeps (Config). Host messages come through a static native method that
// registerMessageSender() registers: `static native void <name>(String
// target, String method)`, callable from any Java thread; it only posts to
// HostMessages.
//
// Calls run on the thread that uses the bridge (the main thread), which is
// attached to the JVM on first use if it is not yet. Classes are found with
// the calling thread's class loader (JNIEnv::FindClass).

#include <memory>
#include <string>

#include "platform/host/host_bridge.h"

struct JavaVM_;

namespace quiver {

class JniHost : public HostBridge {
public:
    struct Config {
        std::string activityHolder;  // the class whose static field holds the current activity
        std::string activityField;   // that field's name
        std::string activityType;    // the field's declared type, e.g. "android.app.Activity"
    };

    JniHost(JavaVM_* vm, Config config);

    void callStatic(const std::string& className, const std::string& method) override;
    void callStatic(const std::string& className, const std::string& method, const std::string& argument) override;
    int callActivityInt(const std::string& method) override;

    void registerMessageSender(const std::string& className, const std::string& method);

private:
    JavaVM_* vm_;
    Config config_;
};

}  // namespace quiver
