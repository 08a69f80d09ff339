// The game's way into its host application: static host methods called by class path and name.
//
// Process-wide, created on first use. It talks to the platform's stand-in host (the desktop's or,
// in a page, the browser's) until the Android runtime hands itself over in JNI_OnLoad, which
// installs the JNI host.
#pragma once

#include <memory>
#include <mutex>
#include <string>

#include "host/HostBridge.h"

class QZ_JniManage {
  public:
    static constexpr const char* kHostClass = "com/qz/Pipplefox/Pipplefox";

    static QZ_JniManage* sharedManage();

    void getStaticMethod(const std::string& classPath, const std::string& name);
    void getStaticMethodWithP(const std::string& classPath, const std::string& name, int value);
    void getStaticMethodWithString_P(const std::string& classPath, const std::string& name,
                                     const std::string& value);
    bool getStaticMethodWithBool_PR(const std::string& classPath, const std::string& name,
                                    const std::string& value);

    // What the host serves itself (HostBridge::serves), and whether it is the desktop's.
    bool serves(const std::string& name) const;
    bool isDesktop() const;

    // Replaces the host every later call goes to (the JNI host at load, a configured desktop host).
    void setHost(std::shared_ptr<HostBridge> host);
    std::shared_ptr<HostBridge> host() const;

  private:
    QZ_JniManage();
    std::shared_ptr<HostBridge> announce(const std::string& classPath,
                                         const std::string& name) const;

    mutable std::mutex mutex_;
    std::shared_ptr<HostBridge> host_;
};
