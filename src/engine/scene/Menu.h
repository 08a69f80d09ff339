// A layer of menu items. It takes touches at priority -128 and swallows the ones that start
// on an item: the item is pressed while the touch is on it and activated when it ends there.
#pragma once

#include <initializer_list>

#include "engine/scene/Layer.h"
#include "engine/scene/MenuItem.h"

namespace engine {

inline constexpr int kMenuTouchPriority = -128;

class Menu : public Layer {
  public:
    static Ref<Menu> create(std::initializer_list<Ref<MenuItem>> items = {});
    Menu();
    const char* typeName() const override { return "Menu"; }

    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void registerWithTouchDispatcher() override;

    bool onTouchBegan(Touch& touch) override;
    void onTouchMoved(Touch& touch) override;
    void onTouchEnded(Touch& touch) override;
    void onTouchCancelled(Touch& touch) override;
    void onExit() override;

    // The item under a world point that can be hit: visible, enabled, every ancestor visible.
    MenuItem* itemForTouch(Vec2 world) const;

  private:
    Ref<MenuItem> pressed_;
    bool enabled_ = true;
    bool tracking_ = false;
};

}  // namespace engine
