// The map's head-up display.
#include "progression/MainMenuUiLayer.h"

#include <string>

#include "engine/scene/CompositeActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/Sprite.h"
#include "record/PlayerRecord.h"
#include "ui/LevelSet.h"
#include "ui/NamePlate.h"
#include "ui/QZ_MenuItemImage.h"
#include "ui/ScreenChange.h"

namespace {

// Lays the fixed bars over the map: the star total at the bottom, the return and box buttons, the
// gold and lives bars, and a pack's name. Stars and keys are read from the record once, while the
// HUD is built, whereas the gold bar goes on following its own value. Positions are fractions of
// the window or of the parent picture. A missing picture makes init fail and create return none,
// except for the name plate, which is simply left out. Both buttons hand over to another screen
// through ui::goTo.
engine::Ref<engine::LabelAtlas> bottomDigits(const std::string& text, engine::Vec2 anchor,
                                             engine::Vec2 at) {
    engine::Ref<engine::LabelAtlas> label =
        engine::LabelAtlas::create(text, "bottom_digital.png", 30, 60, '0');
    if (label) {
        label->setAnchorPoint(anchor);
        label->setPosition(at);
    }
    return label;
}

// The HUD's buttons breathe to draw the eye.
void breathe(engine::Node& button) {
    // One breath takes 1.2 seconds and ends at scale 1.0, where the next begins, so the loop shows
    // no jump.
    button.runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(0.3f, 1.05f), engine::ScaleTo::create(0.3f, 1.0f),
         engine::ScaleTo::create(0.3f, 0.95f), engine::ScaleTo::create(0.3f, 1.0f)})));
}

}  // namespace

engine::Ref<MainMenuUiLayer> MainMenuUiLayer::create() {
    engine::Ref<MainMenuUiLayer> hud = engine::makeRef<MainMenuUiLayer>();
    if (!hud->init()) return nullptr;
    return hud;
}

bool MainMenuUiLayer::init() {
    m_nStarTotal = record::record().get(record::kStarTotalCount);
    if (!initBottomBar() || !initButtons()) return false;
    m_pGold = MainMenuGoldUi::create();
    m_pLives = GameLifeUi::create();
    if (!m_pGold || !m_pLives) return false;
    // Gold and lives share depth 0, where the later child is drawn on top. That is why the gold
    // bar raises itself when its dialog opens.
    addChild(m_pGold);
    // The map finds the lives bar by this tag right after creating the HUD, so the tag must stay
    // on it.
    addChild(m_pLives, 0, kLivesBarTag);
    addPackName();
    return true;
}

bool MainMenuUiLayer::initBottomBar() {
    const engine::Size window = engine::Director::instance().getWinSize();
    engine::Ref<engine::Sprite> bar = engine::Sprite::create("bottom_bg.png");
    engine::Ref<engine::Sprite> star = engine::Sprite::create("small_star.png");
    if (!bar || !star) return false;
    bar->setAnchorPoint({0.5f, 0});
    bar->setPosition(window.width / 2, 0);
    addChild(bar);
    const engine::Size b = bar->getContentSize();
    star->setPosition(b.width / 2.6f, b.height / 2.15f);
    bar->addChild(star);
    // The total is anchored at its right edge and the maximum at its left, on either side of the
    // colon. Going from 9 to 120 stars, the total grows leftward and never pushes into the
    // separator.
    m_pStars =
        bottomDigits(std::to_string(m_nStarTotal), {1, 0.5f}, {b.width / 1.8f, b.height / 2.2f});
    engine::Ref<engine::LabelAtlas> separator =
        bottomDigits(":", {0.5f, 0.5f}, {b.width / 1.75f, b.height / 2.2f});
    m_pMaxStars = bottomDigits(std::to_string(ui::levelSet().maxStars()), {0, 0.5f},
                               {b.width / 1.7f, b.height / 2.2f});
    if (!m_pStars || !separator || !m_pMaxStars) return false;
    bar->addChild(m_pStars);
    bar->addChild(separator);
    bar->addChild(m_pMaxStars);
    return true;
}

// Without a pack there is no plate. A plate that cannot be made is skipped too, since the map
// works without it.
void MainMenuUiLayer::addPackName() {
    const ui::LevelSet& levels = ui::levelSet();
    if (!levels.pack) return;
    // Under the lives and gold bars, where the map's road shows least.
    const engine::Size window = engine::Director::instance().getWinSize();
    if (engine::Ref<engine::Sprite> plate = ui::namePlate(
            ui::packWords(levels, false), {window.width / 2, window.height / 1.05f - 105})) {
        addChild(plate, 0, kPackNameTag);
    }
}

bool MainMenuUiLayer::initButtons() {
    const engine::Size window = engine::Director::instance().getWinSize();
    engine::Ref<QZ_MenuItemImage> back =
        QZ_MenuItemImage::create("button_return.png", "button_return_on.png",
                                 [this](engine::Node* sender) { returnCallback(sender); });
    engine::Ref<QZ_MenuItemImage> box =
        QZ_MenuItemImage::create("box_button01.png", "box_button01_on.png",
                                 [this](engine::Node* sender) { awardCallback(sender); });
    engine::Ref<engine::Sprite> badge = engine::Sprite::create("gift_point.png");
    m_pKeys = engine::LabelAtlas::create(std::to_string(record::record().get(record::kGameKey)),
                                         "box_box_button_digital.png", 26, 32, '0');
    if (!back || !box || !badge || !m_pKeys) return false;
    back->setPosition(window.width / 12, window.height / 22);
    box->setPosition(window.width / 1.15f, window.height / 22);
    const engine::Size i = box->getContentSize();
    // The badge and the key count share this point on the box; the count is added second, so it is
    // drawn over the badge. As children of the box, both breathe with it.
    const engine::Vec2 badgeAt{i.width / 1.5f, i.height / 1.3f};
    badge->setPosition(badgeAt);
    badge->setScale(1.5f);
    box->addChild(badge);
    m_pKeys->setAnchorPoint({0.5f, 0.5f});
    m_pKeys->setPosition(badgeAt);
    box->addChild(m_pKeys);
    breathe(*back);
    breathe(*box);
    engine::Ref<engine::Menu> menu = engine::Menu::create({back, box});
    menu->setPosition(0, 0);
    addChild(menu);
    return true;
}

void MainMenuUiLayer::returnCallback(engine::Node*) {
    // The result is not used: if there is no title screen the map stays open, whereas the back key
    // would end the game.
    ui::goTo(ui::Screen::Title);
}

void MainMenuUiLayer::awardCallback(engine::Node*) {
    ui::goTo(ui::Screen::TreasureBox);
}
