#pragma once
// The bridge to the host application (the Android activity around the game).
//
// Game to host: static methods of a host class named by a string, with no
// argument or one string, and int methods of the current activity without
// arguments. Host to game: messages, see host_messages.h. Every call runs on
// the main thread; a call that fails (class or method missing, an error inside
// the host) throws HostError, which ends the caller's step.
//
// One bridge is current at a time. Until one is installed (and after each
// process-state reset) the current bridge is the absent host: every call
// fails with HostError, as on a machine without a host application.
//
// Implementations: JniHost (host/jni/, Android and the JVM test), DesktopHost
// (a phone-like host for the desktop game), ScriptedHost (tests).

#include <memory>
#include <stdexcept>
#include <string>

namespace quiver {

class HostError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class HostBridge {
public:
    virtual ~HostBridge() = default;

    // `className` is the host class's full name with dots ("com.game.common.KorvaMainActivity").
    virtual void callStatic(const std::string& className, const std::string& method) = 0;
    virtual void callStatic(const std::string& className, const std::string& method, const std::string& argument) = 0;
    virtual int callActivityInt(const std::string& method) = 0;

    // The host's own per-frame work, on the main thread at the start of the
    // frame before host messages are delivered (a desktop page reading taps).
    virtual void frame() {}

    static HostBridge& current();
    static void install(std::shared_ptr<HostBridge> bridge);
};

}  // namespace quiver
