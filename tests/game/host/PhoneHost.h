// A host that serves every call itself, as the phone's does, and logs each one; installed for a
// test's life, so the game's calls into a phone host are checked without a JVM (and without the
// desktop's stand-ins, which would open pages or dialogs instead).
#pragma once

#include <memory>
#include <string>

#include "engine/Log.h"
#include "host/HostBridge.h"
#include "host/QZ_JniManage.h"

namespace hosttest {

class PhoneHost : public HostBridge {
  public:
    void callVoid(const std::string& classPath, const std::string& name) override {
        engine::log("host: [phone] %s.%s()", classPath.c_str(), name.c_str());
    }
    void callWithInt(const std::string& classPath, const std::string& name, int value) override {
        engine::log("host: [phone] %s.%s(%d)", classPath.c_str(), name.c_str(), value);
    }
    void callWithString(const std::string& classPath, const std::string& name,
                        const std::string& value) override {
        engine::log("host: [phone] %s.%s(\"%s\")", classPath.c_str(), name.c_str(), value.c_str());
    }
    bool callBoolWithString(const std::string&, const std::string&, const std::string&) override {
        return false;
    }
};

// The phone host while it lives; the host before it comes back after.
class UsingPhoneHost {
  public:
    UsingPhoneHost() : before_(QZ_JniManage::sharedManage()->host()) {
        QZ_JniManage::sharedManage()->setHost(std::make_shared<PhoneHost>());
    }
    ~UsingPhoneHost() { QZ_JniManage::sharedManage()->setHost(before_); }
    UsingPhoneHost(const UsingPhoneHost&) = delete;
    UsingPhoneHost& operator=(const UsingPhoneHost&) = delete;

  private:
    std::shared_ptr<HostBridge> before_;
};

}  // namespace hosttest
