// The pre-level dialog: the level's number and three boosters offered at random among the
// unlocked ones, each with its price in gold. Marks reserve gold inside the dialog; the play
// button buys the marked boosters in one change of the record and starts the level.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/SpriteFrame.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "progression/PreLevelRules.h"
#include "ui/DialogFrame.h"
#include "ui/QZ_MenuItemImage.h"

class PayLayer : public ui::DialogFrame {
  public:
    // A new dialog for the level curLevel + 1, the one its play button starts; null when one of its
    // pictures is missing.
    static engine::Ref<PayLayer> create();
    PayLayer() : DialogFrame(ui::looks::kPay) {}
    const char* typeName() const override { return "PayLayer"; }

    void initBubbleButton(int unused);
    void lockMenu();
    void showBubbleItem(int unused);
    void randomBuyBubble();
    void bubbleCallback(engine::Node* item);
    void noMoreGold();
    void payCallback(engine::Node* item);
    void buyBubble();

    // What tests read: the slots offered (0-based, in the order of the three places), the marks
    // and the gold they leave.
    const std::vector<int>& offeredSlots() const { return m_offered; }
    const prelevel::Marks& marks() const { return m_marks; }
    engine::Menu* priceMenu() const { return m_pPriceMenu.get(); }
    int level() const { return m_nLevel; }

  private:
    struct PriceButton {
        engine::Ref<engine::Sprite> sprite;
        engine::Ref<engine::SpriteFrame> normal;
        engine::Ref<engine::SpriteFrame> marked;
        engine::Ref<QZ_MenuItemImage> item;
    };

    bool init();
    // Its level's first pictures, decoded ahead while the player chooses, are let go when the
    // dialog closes without the level having taken them.
    void onExit() override;
    bool initContent();
    bool buildPriceButtons();
    bool placeOffer(int place, int slot);

    std::array<PriceButton, prelevel::kSlotCount> m_buttons;
    std::array<engine::Vec2, prelevel::kOfferCount> m_offerPoints;
    engine::Ref<engine::Menu> m_pPriceMenu;
    std::vector<int> m_offered;
    std::vector<std::string> m_levelPictures;  // decoded ahead for the level Play opens
    bool m_bLevelOpened = false;               // Play made the level
    int m_nUnlocked = 0;
    prelevel::Marks m_marks;
    bool m_bBuilt = true;
    // The 0-based level the dialog shows, taken from curLevel when it opens: Play starts this one
    // even when curLevel has moved on since.
    int m_nLevel = 0;
};
