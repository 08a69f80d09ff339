// The JNI host: class and method lookup, calls, strings and exceptions.
#include "host/JniHost.h"

#ifdef PIPPLEFOX_HAVE_JNI

#include "engine/core/Log.h"
#include "host/Utf16.h"

namespace {

// A thread the game attached to the runtime is detached again when it ends.
struct Attachment {
    // Stays null on a thread the runtime already knew, which must not be detached from here.
    JavaVM* vm = nullptr;
    ~Attachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
// One for each thread, destroyed on that thread as it ends; DetachCurrentThread acts on the thread
// that calls it.
thread_local Attachment attachment;

// Every local reference made during one call is released when it ends.
class LocalFrame {
  public:
    // Asks for room for at least 8 references. A failed push made no frame, so the destructor must
    // not pop one.
    explicit LocalFrame(JNIEnv* env) : env_(env), pushed_(env->PushLocalFrame(8) == JNI_OK) {}
    ~LocalFrame() {
        // Null because no reference is handed on to the outer frame.
        if (pushed_) env_->PopLocalFrame(nullptr);
    }
    LocalFrame(const LocalFrame&) = delete;
    LocalFrame& operator=(const LocalFrame&) = delete;
    bool ok() const { return pushed_; }

  private:
    JNIEnv* env_;
    bool pushed_;
};

}  // namespace

struct JniHost::Target {
    // Borrowed from classes_, whose global reference keeps the class loaded and so the method ID
    // valid.
    jclass cls = nullptr;
    jmethodID method = nullptr;
};

JniHost::JniHost(JavaVM* vm) : vm_(vm) {}

JniHost::~JniHost() {
    // This may attach the destroying thread; without an environment the references cannot be
    // released.
    JNIEnv* e = env();
    if (!e) return;
    for (auto& [path, cls] : classes_) e->DeleteGlobalRef(cls);
}

// A JNIEnv belongs to one thread, so it is asked for at every call and never stored.
JNIEnv* JniHost::env() {
    JNIEnv* e = nullptr;
    jint rc = vm_->GetEnv(reinterpret_cast<void**>(&e), JNI_VERSION_1_6);
    if (rc == JNI_EDETACHED) {
        if (vm_->AttachCurrentThread(reinterpret_cast<void**>(&e), nullptr) != JNI_OK) {
            engine::log("host: [jni] cannot attach this thread to the runtime");
            return nullptr;
        }
        attachment.vm = vm_;
    } else if (rc != JNI_OK) {
        engine::log("host: [jni] no environment for this thread (%d)", int(rc));
        return nullptr;
    }
    return e;
}

// A pending exception must be cleared before most other JNI calls may be made, so each call into
// the host ends with this check.
bool JniHost::clearedException(JNIEnv* env, const std::string& classPath, const std::string& name) {
    if (!env->ExceptionCheck()) return false;
    env->ExceptionClear();
    engine::log("host: [%s.%s] the host raised an exception; cleared", classPath.c_str(),
                name.c_str());
    return true;
}

jclass JniHost::rememberClass(JNIEnv* env, const std::string& classPath) {
    // Held through the lookup, so two threads asking for the same class cannot both create a
    // global reference.
    std::lock_guard lock(mutex_);
    if (auto found = classes_.find(classPath); found != classes_.end()) return found->second;
    jclass local = env->FindClass(classPath.c_str());
    if (!local) {
        // A failed FindClass leaves an exception pending, which would spoil the next call.
        env->ExceptionClear();
        engine::log("host: [%s] class not found", classPath.c_str());
        return nullptr;
    }
    // A local reference serves only this thread and this call; the global one can be kept and used
    // from any thread.
    auto global = static_cast<jclass>(env->NewGlobalRef(local));
    env->DeleteLocalRef(local);
    // Only a success is remembered, so a class not found is looked up again next time.
    if (global) classes_.emplace(classPath, global);
    return global;
}

bool JniHost::lookUp(JNIEnv* env, const std::string& classPath, const std::string& name,
                     const char* descriptor, Target& target) {
    target.cls = rememberClass(env, classPath);
    if (!target.cls) return false;
    // Name and descriptor must both match: an int argument with no result is "(I)V".
    target.method = env->GetStaticMethodID(target.cls, name.c_str(), descriptor);
    if (!target.method) {
        env->ExceptionClear();
        engine::log("host: [%s.%s] no static method %s", classPath.c_str(), name.c_str(),
                    descriptor);
        return false;
    }
    return true;
}

void JniHost::callVoid(const std::string& classPath, const std::string& name) {
    JNIEnv* e = env();
    Target t;
    if (!e || !lookUp(e, classPath, name, "()V", t)) return;
    e->CallStaticVoidMethod(t.cls, t.method);
    clearedException(e, classPath, name);
}

void JniHost::callWithInt(const std::string& classPath, const std::string& name, int value) {
    JNIEnv* e = env();
    Target t;
    if (!e || !lookUp(e, classPath, name, "(I)V", t)) return;
    e->CallStaticVoidMethod(t.cls, t.method, static_cast<jint>(value));
    clearedException(e, classPath, name);
}

void JniHost::callWithString(const std::string& classPath, const std::string& name,
                             const std::string& value) {
    JNIEnv* e = env();
    Target t;
    if (!e || !lookUp(e, classPath, name, "(Ljava/lang/String;)V", t)) return;
    // Frees the string at the end of the call. On an attached thread that never returns to Java,
    // local references would otherwise pile up until it detaches.
    LocalFrame frame(e);
    const std::u16string text = utf8ToUtf16(value);
    // NewString takes UTF-16 units and their count, while NewStringUTF expects Java's modified
    // UTF-8, which differs beyond U+FFFF. U+1F600, four bytes in UTF-8, counts as two units here.
    jstring arg =
        e->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    if (!frame.ok() || !arg) {
        clearedException(e, classPath, name);
        return;
    }
    e->CallStaticVoidMethod(t.cls, t.method, arg);
    clearedException(e, classPath, name);
}

bool JniHost::callBoolWithString(const std::string& classPath, const std::string& name,
                                 const std::string& value) {
    JNIEnv* e = env();
    Target t;
    if (!e || !lookUp(e, classPath, name, "(Ljava/lang/String;)Z", t)) return false;
    LocalFrame frame(e);
    const std::u16string text = utf8ToUtf16(value);
    jstring arg =
        e->NewString(reinterpret_cast<const jchar*>(text.data()), static_cast<jsize>(text.size()));
    if (!frame.ok() || !arg) {
        clearedException(e, classPath, name);
        return false;
    }
    const jboolean result = e->CallStaticBooleanMethod(t.cls, t.method, arg);
    // After an exception the result means nothing, so this is checked before it is read.
    if (clearedException(e, classPath, name)) return false;
    return result == JNI_TRUE;
}

#endif  // PIPPLEFOX_HAVE_JNI
