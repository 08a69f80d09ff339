// The calls the game makes into its host application, in the four shapes the host class offers.
#pragma once

#include <functional>
#include <string>

// What became of the game's own share line: shared through the platform's sharing, put aside by
// the player there, copied to the clipboard instead, or none of these could be reached.
enum class ShareOutcome { Shared, Cancelled, Copied, Unreachable };
using ShareDone = std::function<void(ShareOutcome)>;

class HostBridge {
  public:
    virtual ~HostBridge() = default;
    // Static host methods by class path and name: "()V", "(I)V", "(Ljava/lang/String;)V" and
    // "(Ljava/lang/String;)Z". A method that cannot be reached is not called; the boolean is false.
    virtual void callVoid(const std::string& classPath, const std::string& name) = 0;
    virtual void callWithInt(const std::string& classPath, const std::string& name, int value) = 0;
    virtual void callWithString(const std::string& classPath, const std::string& name,
                                const std::string& value) = 0;
    virtual bool callBoolWithString(const std::string& classPath, const std::string& name,
                                    const std::string& value) = 0;
    // Whether the host does what the method asks. Where it does not (a desktop has no
    // leaderboards, no sharing sheet and no offer wall), the game stands in with its own; where
    // it cannot open a page (no opener), the button that asks for one is not shown.
    virtual bool serves(const std::string& name) const {
        (void)name;
        return true;
    }
    // The game's own share where the host serves none (serves("share") is false): the line goes to
    // the platform's sharing, and `done` is called once with the outcome, on the main thread, now
    // or when the platform answers.
    virtual void shareLine(const std::string& line, ShareDone done) {
        (void)line;
        done(ShareOutcome::Unreachable);
    }
    // A desktop host, where the phone's paces (a promotion at every title) would nag.
    virtual bool isDesktop() const { return false; }
};
