// The host on the Android runtime: static methods of the host class called through JNI.
#pragma once

#ifdef PIPPLEFOX_HAVE_JNI

#include <jni.h>

#include <map>
#include <mutex>
#include <string>

#include "host/HostBridge.h"

class JniHost : public HostBridge {
  public:
    explicit JniHost(JavaVM* vm);
    ~JniHost() override;
    JniHost(const JniHost&) = delete;
    JniHost& operator=(const JniHost&) = delete;

    // Looks the class up now and keeps it. Called at load time, when the runtime's class loader
    // sees the application's classes (a native thread later sees only the system classes).
    jclass rememberClass(JNIEnv* env, const std::string& classPath);

    void callVoid(const std::string& classPath, const std::string& name) override;
    void callWithInt(const std::string& classPath, const std::string& name, int value) override;
    void callWithString(const std::string& classPath, const std::string& name,
                        const std::string& value) override;
    bool callBoolWithString(const std::string& classPath, const std::string& name,
                            const std::string& value) override;

  private:
    struct Target;
    JNIEnv* env();
    bool lookUp(JNIEnv* env, const std::string& classPath, const std::string& name,
                const char* descriptor, Target& target);
    bool clearedException(JNIEnv* env, const std::string& classPath, const std::string& name);

    JavaVM* vm_;
    std::mutex mutex_;
    std::map<std::string, jclass> classes_;  // global references
};

#endif  // PIPPLEFOX_HAVE_JNI
