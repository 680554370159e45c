#pragma once
// The one JVM of the JNI bridge test process, created by its main() with the
// Java stand-in host on the class path.

#include <jni.h>

namespace quiver::test {

JavaVM* testJvm();
JNIEnv* testEnv();

}  // namespace quiver::test
