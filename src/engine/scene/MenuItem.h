// A menu button: enabled flag, pressed state and a handler called with the sender. The game
// subclasses it (click sounds, deferred handlers) through the virtual hooks.
#pragma once

#include <functional>

#include "engine/scene/Node.h"

namespace engine {

class MenuItem : public Node {
  public:
    using Handler = std::function<void(Node* sender)>;
    MenuItem();
    const char* typeName() const override { return "MenuItem"; }

    void setCallback(Handler handler) { handler_ = std::move(handler); }
    // Called by the menu when a touch that began on the item ends on it.
    virtual void activate();
    // Called while the item is pressed and when the press leaves it.
    virtual void selected() { selected_ = true; }
    virtual void unselected() { selected_ = false; }
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    bool isSelected() const { return selected_; }
    // The item's own rectangle in its parent's space.
    Rect rect() const { return getBoundingBox(); }

    void dumpFields(nlohmann::json& out) const override;

  protected:
    // For subclasses that change the flag without the enable operation's image change.
    void setEnabledFlag(bool enabled) { enabled_ = enabled; }
    Handler handler_;

  private:
    bool enabled_ = true;
    bool selected_ = false;
};

}  // namespace engine
