/*
 * Calls static Java methods and int methods of the current activity, and receives host messages
 * through a native method registered on a Java class. Each outgoing call gets the thread's JNIEnv,
 * finds the class, looks up the method by name and signature, and makes the call, with check()
 * after each step that can raise a Java exception. The translation works in both directions:
 * check() turns Java exceptions into HostError, and postHostMessage() turns C++ exceptions into
 * Java ones. Nothing obtained from a JNIEnv is kept between calls, as an env and its local
 * references belong to one thread.
 */
#include "platform/host/jni/jni_host.h"

#include <jni.h>

#include <algorithm>

#include "platform/host/host_messages.h"
#include "platform/host/utf16.h"

namespace quiver {

namespace {

// A local reference released when it goes out of scope (or at release()).
template <class T>
class Local {
public:
    Local(JNIEnv* env, T ref) : env_(env), ref_(ref) {}
    ~Local() { release(); }
    Local(const Local&) = delete;
    Local& operator=(const Local&) = delete;
    T get() const { return ref_; }
    explicit operator bool() const { return ref_ != nullptr; }
    // Clearing ref_ makes a second release harmless, so the destructor can follow an explicit
    // release().
    void release() {
        if (ref_) env_->DeleteLocalRef(ref_);
        ref_ = nullptr;
    }

private:
    JNIEnv* env_;
    T ref_;
};

// FindClass and type signatures want slashes: "android.app.Activity" becomes
// "android/app/Activity".
std::string slashed(std::string name) {
    std::replace(name.begin(), name.end(), '.', '/');
    return name;
}

std::string fromJava(JNIEnv* env, jstring s) {
    const jchar* chars = env->GetStringChars(s, nullptr);
    if (!chars) return {};
    // The characters carry no guaranteed terminator, so the length is asked for separately. The
    // text is copied before the buffer goes back to the VM.
    std::u16string text(reinterpret_cast<const char16_t*>(chars), size_t(env->GetStringLength(s)));
    env->ReleaseStringChars(s, chars);
    return Utf16::toUtf8(text);
}

// The exception's toString(), with any exception it raises itself cleared.
std::string describe(JNIEnv* env, jthrowable thrown) {
    // The caller must have cleared the exception already, because these lookups and calls may not
    // be made while one is pending.
    Local<jclass> type(env, env->GetObjectClass(thrown));
    jmethodID toString = env->GetMethodID(type.get(), "toString", "()Ljava/lang/String;");
    if (env->ExceptionCheck() || !toString) {
        env->ExceptionClear();
        return "a Java exception";
    }
    Local<jstring> text(env, static_cast<jstring>(env->CallObjectMethod(thrown, toString)));
    if (env->ExceptionCheck() || !text) {
        env->ExceptionClear();
        return "a Java exception";
    }
    return fromJava(env, text.get());
}

void check(JNIEnv* env, const std::string& during) {
    if (!env->ExceptionCheck()) return;
    // The order matters: the reference is taken and the trace printed while the exception is still
    // pending, then it is cleared so that describe() may call into Java. The result reads like
    // "Host.show(): java.lang.IllegalStateException: busy".
    Local<jthrowable> thrown(env, env->ExceptionOccurred());
    env->ExceptionDescribe();
    env->ExceptionClear();
    throw HostError(during + ": " + describe(env, thrown.get()));
}

jstring toJava(JNIEnv* env, const std::string& text) {
    std::u16string utf16 = Utf16::fromUtf8(text);
    // NewString takes a length, so a zero character inside the text survives. The caller owns the
    // returned local reference.
    jstring s = env->NewString(reinterpret_cast<const jchar*>(utf16.data()), jsize(utf16.size()));
    check(env, "making a Java string");
    return s;
}

JNIEnv* envFor(JavaVM* vm) {
    JNIEnv* env = nullptr;
    jint got = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (got == JNI_EDETACHED) {
#ifdef __ANDROID__
        // Android's jni.h declares this parameter as JNIEnv**, the JDK's as void**, hence the two
        // forms of the call.
        got = vm->AttachCurrentThread(&env, nullptr);
#else
        got = vm->AttachCurrentThread(reinterpret_cast<void**>(&env), nullptr);
#endif
    }
    if (got != JNI_OK || !env) throw HostError("this thread cannot reach the Java VM");
    return env;
}

// The caller owns the returned local reference and wraps it in a Local. An unknown class arrives
// as a HostError naming it.
jclass findClass(JNIEnv* env, const std::string& className) {
    jclass c = env->FindClass(slashed(className).c_str());
    check(env, "host class " + className);
    return c;
}

void JNICALL postHostMessage(JNIEnv* env, jclass, jstring target, jstring method) {
    // GetStringChars must not be given null. ThrowNew only leaves the exception pending, so the
    // function has to return by itself.
    if (!target || !method) {
        env->ThrowNew(env->FindClass("java/lang/NullPointerException"), "host message target and method must be set");
        return;
    }
    // A C++ exception must not unwind through the Java frames that called this function, so it is
    // rethrown as a Java one. The result of post() is ignored: Java does not learn that the queue
    // was full.
    try {
        HostMessages::get().post(fromJava(env, target), fromJava(env, method));
    } catch (const std::exception& e) {
        env->ThrowNew(env->FindClass("java/lang/RuntimeException"), e.what());
    }
}

}  // namespace

JniHost::JniHost(JavaVM_* vm, Config config) : vm_(vm), config_(std::move(config)) {}

void JniHost::callStatic(const std::string& className, const std::string& method) {
    JNIEnv* env = envFor(vm_);
    std::string call = className + "." + method + "()";
    Local<jclass> type(env, findClass(env, className));
    jmethodID id = env->GetStaticMethodID(type.get(), method.c_str(), "()V");
    // A failed lookup gives a null id, which must not reach the call below.
    check(env, call);
    env->CallStaticVoidMethod(type.get(), id);
    check(env, call);
}

void JniHost::callStatic(const std::string& className, const std::string& method, const std::string& argument) {
    JNIEnv* env = envFor(vm_);
    std::string call = className + "." + method + "(String)";
    Local<jclass> type(env, findClass(env, className));
    jmethodID id = env->GetStaticMethodID(type.get(), method.c_str(), "(Ljava/lang/String;)V");
    check(env, call);
    Local<jstring> text(env, toJava(env, argument));
    env->CallStaticVoidMethod(type.get(), id, text.get());
    check(env, call);
}

int JniHost::callActivityInt(const std::string& method) {
    JNIEnv* env = envFor(vm_);
    std::string holderCall = config_.activityHolder + "." + config_.activityField;
    Local<jclass> holder(env, findClass(env, config_.activityHolder));
    // "android.app.Activity" gives "Landroid/app/Activity;". This must be the field's declared
    // type, since a lookup with the object's own subclass would not find the field.
    std::string signature = "L" + slashed(config_.activityType) + ";";
    jfieldID field = env->GetStaticFieldID(holder.get(), config_.activityField.c_str(), signature.c_str());
    check(env, holderCall);
    Local<jobject> activity(env, env->GetStaticObjectField(holder.get(), field));
    check(env, holderCall);
    if (!activity) throw HostError(holderCall + " holds no current activity");
    std::string call = "activity." + method + "()";
    // The lookup uses the object's actual class, so methods that the host adds in its own activity
    // subclass are found too.
    Local<jclass> type(env, env->GetObjectClass(activity.get()));
    jmethodID id = env->GetMethodID(type.get(), method.c_str(), "()I");
    check(env, call);
    jint result = env->CallIntMethod(activity.get(), id);
    // Deleting a local reference is allowed while an exception is pending. The result is
    // meaningless if the call threw, and check() throws before it is returned.
    activity.release();
    check(env, call);
    return int(result);
}

void JniHost::registerMessageSender(const std::string& className, const std::string& method) {
    JNIEnv* env = envFor(vm_);
    Local<jclass> type(env, findClass(env, className));
    // The signature must agree with the two jstring parameters of postHostMessage, because the VM
    // calls the pointer without checking its C++ type.
    JNINativeMethod native{const_cast<char*>(method.c_str()),
                           const_cast<char*>("(Ljava/lang/String;Ljava/lang/String;)V"),
                           reinterpret_cast<void*>(&postHostMessage)};
    env->RegisterNatives(type.get(), &native, 1);
    check(env, "registering " + className + "." + method);
}

}  // namespace quiver
