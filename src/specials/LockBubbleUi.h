// The booster bar along the bottom of the game screen: six slots with the booster's picture, the
// stock the player holds, a price tag when it is empty and a padlock while it is locked. A tap
// loads a special shot (tapped again, it is given back) or starts the freeze or the push-up; an
// empty slot first buys one unit with gold, and opens the gold dialog when gold is short. The
// game scene hears the bar through "msg_select" and "msg_dis_select" and calls selectFinish and
// buttonCancel back.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/LabelAtlas.h"
#include "engine/Layer.h"
#include "engine/Menu.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "play/scene/BoosterBarPictures.h"
#include "record/BoosterTable.h"
#include "ui/QZ_MenuItemImage.h"

// The menu of the six slot items, and the bar's own tag and depth on the game scene.
inline constexpr int kBoosterMenuTag = 888;
inline constexpr int kBoosterBarTag = 5;
inline constexpr int kBoosterBarDepth = 5;

class LockBubbleUi : public engine::Layer {
  public:
    // The bar, or none when a picture of it is missing.
    static engine::Ref<LockBubbleUi> create();
    // The registry's opener: the bar over `parent` and, when that is a game scene, what its
    // boosters do there.
    static engine::Ref<engine::Node> open(engine::Node& parent, int argument);
    // The pictures the bar loads when it opens with the record as it is: every slot's three
    // icons, and the padlock and the unlocking light when a booster is locked or unlocks now.
    static std::vector<std::string> picturesShown();
    // picturesShown, as the game scene asks for it before the bar opens.
    class Pictures : public BoosterBarPictures {
      public:
        std::vector<std::string> picturesShown() const override {
            return LockBubbleUi::picturesShown();
        }
    };
    const char* typeName() const override { return "LockBubbleUi"; }

    bool init();
    bool initBubbleItem();
    bool initBubbleAtlas();
    bool initBubblePrice();
    // Each frame: the stock labels and whether the price tags show.
    void update(float dt) override;

    void menuCallback(engine::Node* item);
    // A loaded special shot of booster `tag` has been fired: the slot is idle and one unit gone.
    void selectFinish(int tag);
    // The selected shot slot, if any, goes back to idle and "msg_dis_select" is posted.
    void buttonCancel();
    // The stock of booster `tag`; 0 for a tag that names no booster.
    int getSpecaialBubbleCount(int tag);

    void lockMenu();
    void unlockEffect(int tag);
    void effctCallback(engine::Node* node);
    void effctCallbackRomve(engine::Node* node);

    // The freeze and the push-up switch their own slot off while they act.
    void setItemEnabled(int tag, bool enabled);
    // A tap at `point` (world units) on a locked slot shows "Unlocks at level N"; true when
    // it was on one.
    bool tellLocked(engine::Vec2 point);
    // [SECTION] what tests and the driver read
    bool isSelected(int tag) const;
    engine::MenuItem* itemOf(int tag) const;
    engine::Sprite* slotSprite(int tag) const;
    engine::Node* stockLabel(int tag) const;
    engine::Node* priceTag(int tag) const;
    int getUnlockingTag() const { return m_nUnlockingTag; }

  private:
    struct Slot {
        engine::Ref<engine::Sprite> sprite;
        engine::Ref<QZ_MenuItemImage> item;
        engine::Ref<engine::Sprite> stockBackground;
        engine::Ref<engine::LabelAtlas> stock;
        engine::Ref<engine::Sprite> priceTag;
        engine::Ref<engine::SpriteFrame> normal;
        engine::Ref<engine::SpriteFrame> selected;
        engine::Ref<engine::SpriteFrame> locked;
        bool idle = true;
    };
    Slot* slotOf(int tag);
    const Slot* slotOf(int tag) const;
    void showStock(Slot& slot, bool shown);
    // A locked slot drawn faint with its padlock, before any booster has unlocked.
    void quieten(Slot& slot, int tag);
    // Idle again with the normal frame and the stock showing.
    void makeIdle(Slot& slot);
    void openGoldDialog();

    std::array<Slot, record::kBoosterCount> m_slots;
    engine::Ref<engine::Menu> m_pMenu;
    int m_nUnlockingTag = 0;
};
