// The map's gold bar.
#include "progression/MainMenuGoldUi.h"

#include <string>

#include "engine/scene/CompositeActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/Menu.h"
#include "progression/GoldCount.h"
#include "record/PlayerRecord.h"
#include "ui/QZ_MenuItemImage.h"
#include "ui/ScreenRegistry.h"

namespace {

// Asked for every frame: the count moves one unit a frame.
constexpr float kTick = 0.00166f;

}  // namespace

// Gives the bar only once init has found its pictures; a failed init drops the half-built bar and
// the caller gets none.
engine::Ref<MainMenuGoldUi> MainMenuGoldUi::create() {
    engine::Ref<MainMenuGoldUi> bar = engine::makeRef<MainMenuGoldUi>();
    if (!bar->init()) return nullptr;
    return bar;
}

bool MainMenuGoldUi::init() {
    // The bar opens already showing the stored gold, so only a change made while it is on screen
    // is counted out.
    m_nShownGold = getNutTotalCount();
    const engine::Size window = engine::Director::instance().getWinSize();
    // The background and the plus share this callback, so a tap on either opens the gold dialog.
    auto buy = [this](engine::Node* sender) { buyButtonCallback(sender); };
    engine::Ref<QZ_MenuItemImage> background =
        QZ_MenuItemImage::create("checkpoint_top_background.png", "", buy);
    m_pIcon = engine::Sprite::create("checkpoint_top_icon.png");
    engine::Ref<QZ_MenuItemImage> plus = QZ_MenuItemImage::create(
        "checkpoint_top_button01.png", "checkpoint_top_button01_on.png", buy);
    m_pGoldLabel = engine::LabelAtlas::create(std::to_string(m_nShownGold),
                                              "checkpoint_top_digital.png", 20, 40, '0');
    // Checked before the first use of the pictures, as the layout below reads the background's
    // size and calls into the others.
    if (!background || !m_pIcon || !plus || !m_pGoldLabel) return false;

    background->setPosition(window.width / 1.3f, window.height / 1.05f);
    const engine::Size s = background->getContentSize();
    m_pIcon->setPosition(s.width / 6, s.height / 2);
    background->addChild(m_pIcon);
    plus->setPosition(s.width / 1.1f, s.height / 2);
    // The plus needs a menu of its own to take taps; placed at 0, 0, it leaves the plus in the
    // background's coordinates, like the icon and the label.
    engine::Ref<engine::Menu> plusMenu = engine::Menu::create({plus});
    plusMenu->setPosition(0, 0);
    background->addChild(plusMenu);
    m_pGoldLabel->setAnchorPoint({0.5f, 0.5f});
    m_pGoldLabel->setPosition(s.width / 1.8f, s.height / 1.8f);
    background->addChild(m_pGoldLabel);

    engine::Ref<engine::Menu> menu = engine::Menu::create({background});
    menu->setPosition(0, 0);
    addChild(menu);
    schedule(&MainMenuGoldUi::goldUpdate, kTick);
    return true;
}

int MainMenuGoldUi::getNutTotalCount() const {
    return record::record().get(record::kNutTotalCount);
}

// Compares the number on screen with the record afresh on each tick, so whoever changes the gold
// need not tell the bar. An unchanged number returns early and leaves the label alone.
void MainMenuGoldUi::goldUpdate(float) {
    const goldcount::Step step = goldcount::goldStep(m_nShownGold, getNutTotalCount());
    if (step.shown == m_nShownGold) return;
    m_nShownGold = step.shown;
    m_pGoldLabel->setString(std::to_string(m_nShownGold));
    // The label swells to 1.3 and back to 1.0 over 0.2 seconds on arrival, not on each unit
    // counted.
    if (step.arrived) {
        m_pGoldLabel->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.1f, 1.3f), engine::ScaleTo::create(0.1f, 1.0f)}));
    }
}

void MainMenuGoldUi::buyButtonCallback(engine::Node*) {
    // Raised so that the dialog, a child of the bar, is drawn above the lives bar.
    if (getParent()) getParent()->reorderChild(this, kRaisedDepth);
    ui::dialogs().open(ui::Dialog::Gold, *this, kGoldDialogDepth);
}
