// The host call manager: logs each call and hands it to the current host.
#include "host/QZ_JniManage.h"

#include "engine/core/Log.h"
#include "host/StandInHost.h"

QZ_JniManage::QZ_JniManage() : host_(StandInHost::forThisPlatform()) {}

QZ_JniManage* QZ_JniManage::sharedManage() {
    static QZ_JniManage* manage = new QZ_JniManage();  // lives until the process ends
    return manage;
}

void QZ_JniManage::setHost(std::shared_ptr<HostBridge> host) {
    std::lock_guard lock(mutex_);
    host_ = std::move(host);
}

std::shared_ptr<HostBridge> QZ_JniManage::host() const {
    std::lock_guard lock(mutex_);
    return host_;
}

bool QZ_JniManage::serves(const std::string& name) const {
    return host()->serves(name);
}

bool QZ_JniManage::isDesktop() const {
    return host()->isDesktop();
}

std::shared_ptr<HostBridge> QZ_JniManage::announce(const std::string& classPath,
                                                   const std::string& name) const {
    engine::log("===%s=======%s===========", classPath.c_str(), name.c_str());
    // The call itself runs unlocked: a host may take its time or call back into the game.
    return host();
}

void QZ_JniManage::getStaticMethod(const std::string& classPath, const std::string& name) {
    announce(classPath, name)->callVoid(classPath, name);
}

void QZ_JniManage::getStaticMethodWithP(const std::string& classPath, const std::string& name,
                                        int value) {
    announce(classPath, name)->callWithInt(classPath, name, value);
}

void QZ_JniManage::getStaticMethodWithString_P(const std::string& classPath,
                                               const std::string& name, const std::string& value) {
    announce(classPath, name)->callWithString(classPath, name, value);
}

bool QZ_JniManage::getStaticMethodWithBool_PR(const std::string& classPath, const std::string& name,
                                              const std::string& value) {
    return announce(classPath, name)->callBoolWithString(classPath, name, value);
}
