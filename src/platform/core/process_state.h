#pragma once
// Process-wide state (class-wide instances and values, the engine itself)
// registers a reset here, so a test can start as if from a fresh process.

#include <functional>
#include <string>
#include <utility>

namespace quiver {

namespace ProcessState {
void onReset(std::function<void()> reset);
// Runs every registered reset, newest first.
void reset();
}  // namespace ProcessState

// The one process-wide instance of a service, made on first use and never
// destroyed (nothing depends on the order of static destruction at exit);
// ProcessState::reset() calls `reset` on it. A service defines its accessor as
//   World& World::get() { return processWide(&World::clear); }
// and, when its constructor is private, declares `friend struct ProcessWideAccess;`.
struct ProcessWideAccess {
    template <class T>
    static T* make() {
        return new T();
    }
};

template <class T>
T& processWide(void (T::*reset)()) {
    static T* instance = [reset] {
        T* made = ProcessWideAccess::make<T>();
        ProcessState::onReset([made, reset] { (made->*reset)(); });
        return made;
    }();
    return *instance;
}

// A class-wide value that goes back to its initial value on ProcessState::reset().
// Declare as: inline static ClassWide<Ref<GameManager>> instance{"GameManager.instance"};
template <class T>
class ClassWide {
public:
    explicit ClassWide(const char* name, T initial = T{}) : name_(name), initial_(initial), value_(initial) {
        ProcessState::onReset([this] { value_ = initial_; });
    }
    ClassWide(const ClassWide&) = delete;
    ClassWide& operator=(const ClassWide&) = delete;

    ClassWide& operator=(T value) {
        value_ = std::move(value);
        return *this;
    }
    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    T& mut() { return value_; }
    const T* operator->() const { return &value_; }
    const char* name() const { return name_; }

private:
    const char* name_;
    T initial_;
    T value_;
};

}  // namespace quiver
