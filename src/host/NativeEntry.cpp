// The entry points the Android runtime calls: library load, and the host's gold reward.
#ifdef PIPPLEFOX_HAVE_JNI

#include <jni.h>

#include <memory>

#include "engine/core/Log.h"
#include "host/FreeCoin.h"
#include "host/JniHost.h"
#include "host/QZ_JniManage.h"

extern "C" JNIEXPORT void JNICALL Java_com_qz_Pipplefox_Pipplefox_freeCoin(JNIEnv*, jobject,
                                                                           jint amount) {
    freeCoin(static_cast<int>(amount));
}

// Records the runtime for every later host call, keeps the host class while the application's
// class loader can see it, and binds the native gold reward to it.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    JNIEnv* env = nullptr;
    if (vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6) != JNI_OK) return JNI_ERR;
    auto host = std::make_shared<JniHost>(vm);
    if (jclass cls = host->rememberClass(env, QZ_JniManage::kHostClass)) {
        const JNINativeMethod natives[] = {
            {const_cast<char*>("freeCoin"), const_cast<char*>("(I)V"),
             reinterpret_cast<void*>(&Java_com_qz_Pipplefox_Pipplefox_freeCoin)}};
        if (env->RegisterNatives(cls, natives, 1) != JNI_OK) {
            env->ExceptionClear();
            engine::log("host: [%s] cannot bind freeCoin", QZ_JniManage::kHostClass);
        }
    }
    QZ_JniManage::sharedManage()->setHost(host);
    return JNI_VERSION_1_6;
}

#endif  // PIPPLEFOX_HAVE_JNI
