// The JNI bridge test: one JVM for the process (a process can create only
// one), with -Xcheck:jni so every misuse of JNI is reported and -Xrs so the
// JVM leaves the process's signals alone. Each test starts from a fresh
// process state, as in the main test program.

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "platform/core/process_state.h"
#include "platform/host/jni/test_jvm.h"

namespace quiver::test {

namespace {
JavaVM* jvm = nullptr;

class FreshProcess : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { ProcessState::reset(); }
    void OnTestEnd(const testing::TestInfo&) override { ProcessState::reset(); }
};
}  // namespace

JavaVM* testJvm() { return jvm; }

JNIEnv* testEnv() {
    JNIEnv* env = nullptr;
    jvm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    return env;
}

}  // namespace quiver::test

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    std::string classPath = std::string("-Djava.class.path=") + QUIVER_STANDIN_JAR;
    JavaVMOption options[] = {{const_cast<char*>(classPath.c_str()), nullptr},
                              {const_cast<char*>("-Xcheck:jni"), nullptr},
                              {const_cast<char*>("-Xrs"), nullptr}};
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_8;
    args.nOptions = 3;
    args.options = options;
    args.ignoreUnrecognized = JNI_FALSE;
    JNIEnv* env = nullptr;
    if (JNI_CreateJavaVM(&quiver::test::jvm, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
        std::fprintf(stderr, "cannot create the Java VM\n");
        return 1;
    }
    testing::UnitTest::GetInstance()->listeners().Append(new quiver::test::FreshProcess);
    return RUN_ALL_TESTS();
}
