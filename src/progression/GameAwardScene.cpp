// The treasure boxes.
#include "progression/GameAwardScene.h"

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"
#include "engine/ParticleSystem.h"
#include "progression/AwardDeal.h"
#include "progression/GameLifeUi.h"
#include "progression/MainMenuGoldUi.h"
#include "progression/TreasureRecord.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "ui/PlacedSprite.h"
#include "ui/ScreenChange.h"
#include "ui/ScreenRegistry.h"

using engine::Ref;
using engine::Vec2;

namespace {

// Drawing order within the scene, higher in front. Boxes lie under the sweep and the falling lock,
// the frame covers those, and the flash and light cover the bars. The presented icon is in front
// of all of these, so its own light does not hide it.
constexpr int kBarDepth = 5;
constexpr int kBoxMenuDepth = 1;
constexpr int kSweepDepth = 2;
constexpr int kFallingLockDepth = 2;
constexpr int kFrameDepth = 3;
constexpr int kParticleDepth = 3;
constexpr int kCounterDepth = 4;
constexpr int kFlashDepth = 6;
constexpr int kLightDepth = 6;
constexpr int kShownIconDepth = 7;

engine::Size window() {
    return engine::Director::instance().getWinSize();
}

Vec2 centre() {
    const engine::Size w = window();
    return {w.width / 2, w.height / 2};
}

using ui::placedSprite;

// With the menu at the origin, its items use the scene's coordinates. That lets dealBox give a box
// and its icon the same point although they have different parents.
Ref<engine::Menu> menuAtOrigin(int tag) {
    Ref<engine::Menu> menu = engine::Menu::create();
    menu->setPosition(0, 0);
    menu->setTag(tag);
    return menu;
}

// To the middle of the screen, up to `scale`, then a slow fade: how an award is presented.
Ref<engine::Sequence> presentation(float scale, Ref<engine::FiniteTimeAction> after) {
    // The steps run one after another, so `after` comes 0.3 + 0.3 + 2 = 2.6 s after the start. The
    // light passes its own removal here, the icon a callback that goes on with the game.
    return engine::Sequence::create({engine::MoveTo::create(0.3f, centre()),
                                     engine::ScaleTo::create(0.3f, scale),
                                     engine::FadeOut::create(2), std::move(after)});
}

// The label starts transparent, then fades in and out over 0.6 + 2 = 2.6 s, as long as the
// presentation, and removes itself. It is null when the digit picture is missing.
Ref<engine::LabelAtlas> awardDigits(const std::string& text, Vec2 at, Vec2 anchor) {
    Ref<engine::LabelAtlas> label =
        engine::LabelAtlas::create(text, "box_box_button_digital.png", 26, 32, '0');
    if (!label) return nullptr;
    label->setAnchorPoint(anchor);
    label->setPosition(at);
    label->setOpacity(0);
    label->runAction(engine::Sequence::create(
        {engine::FadeIn::create(0.6f), engine::FadeOut::create(2), engine::RemoveSelf::create()}));
    return label;
}

}  // namespace

Ref<engine::Scene> GameAwardScene::scene() {
    Ref<GameAwardScene> layer = engine::makeRef<GameAwardScene>();
    if (!layer->init()) return nullptr;
    Ref<engine::Scene> scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

// The order matters: the grid points come before the sockets and boxes that use them, the bars
// step reads the key count that the counter prints, and the buttons exist before the first deal,
// which may look for a button to focus.
bool GameAwardScene::init() {
    const engine::Size w = window();
    // Places are numbered 3 * r + c, row by row. On a window 1080 wide, place 5 is r = 1, c = 2,
    // giving x = 200 + 460 = 660 and y = 650.
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c)
            m_boxPoints[3 * r + c] = {w.width / 5.4f + 230 * c, 400.f + 250 * r};
    }
    if (!addBars() || !addBackground() || !addFrames() || !addKeyCounter() || !addButtons()) {
        engine::log("award: [set-up] a picture is missing; no treasure boxes");
        return false;
    }
    randomAward();
    // randomAward returns nothing; a deal that failed is recognised by the missing box menu.
    if (!addFlash() || !m_pBoxMenu) {
        engine::log("award: [set-up] a picture is missing; no treasure boxes");
        return false;
    }
    // Updates start only now because update uses the key label and the Buy Keys button without
    // checking them for null.
    scheduleUpdate();
    setKeyboardEnabled(true);
    setKeypadEnabled(true);
    return true;
}

bool GameAwardScene::onKey(const engine::KeyEvent& event) {
    return m_focus.onKey(*this, event, leadingButton());
}

void GameAwardScene::keyBackClicked() {
    nextCallbck(nullptr);
}

// With no key left the walk starts at Buy Keys, since pressing a box would achieve nothing.
// Otherwise it starts at the first of the boxes still in the menu, as opened ones are removed from
// it.
engine::MenuItem* GameAwardScene::leadingButton() const {
    if (m_nKeys < 1 || !m_pBoxMenu) return m_pBuyKeys.get();
    // Both lists are filled in step, so an index that readingOrder gives for the centres also
    // picks the matching box.
    std::vector<engine::MenuItem*> boxes;
    std::vector<engine::Vec2> centres;
    for (const Ref<engine::Node>& child : m_pBoxMenu->getChildren()) {
        if (auto* box = dynamic_cast<engine::MenuItem*>(child.get())) {
            boxes.push_back(box);
            centres.push_back(box->getPosition());
        }
    }
    if (boxes.empty()) return nullptr;
    return boxes[ui::readingOrder(centres).front()];
}

bool GameAwardScene::addBars() {
    Ref<MainMenuGoldUi> gold = MainMenuGoldUi::create();
    Ref<GameLifeUi> lives = GameLifeUi::create();
    if (!gold || !lives) return false;
    addChild(gold, kBarDepth);
    addChild(lives, kBarDepth);
    m_nKeys = record::record().get(record::kGameKey);
    return true;
}

bool GameAwardScene::addBackground() {
    Ref<engine::Sprite> bg = placedSprite("box_bg01.png", {0, 0}, {0, 0});
    if (!bg) return false;
    addChild(bg);
    // The sockets share the boxes' points but belong to the scene at the default depth, so they
    // stay visible where a box has been opened.
    for (const Vec2& at : m_boxPoints) {
        Ref<engine::Sprite> socket = placedSprite("box_box_button.png", at);
        if (!socket) return false;
        addChild(socket);
    }
    return true;
}

bool GameAwardScene::addFrames() {
    const engine::Size w = window();
    // Each piece slides from `from` to `to` in 0.2 s. The last is anchored at its right edge and
    // stops at the window's width + 250, so its rightmost 250 units stay outside the window.
    const struct {
        const char* file;
        Vec2 anchor, from, to;
    } frames[] = {
        {"box_bg02.png", {0.5f, 1}, {w.width / 2, w.height + 200}, {w.width / 2, w.height}},
        {"box_bg03.png", {0, 0}, {-200, 0}, {0, 0}},
        {"box_bg04.png", {1, 0}, {w.width + 400, 0}, {w.width + 250, 0}},
    };
    for (const auto& f : frames) {
        Ref<engine::Sprite> frame = placedSprite(f.file, f.from, f.anchor);
        if (!frame) return false;
        frame->runAction(engine::MoveTo::create(0.2f, f.to));
        addChild(frame, kFrameDepth);
    }
    return true;
}

bool GameAwardScene::addKeyCounter() {
    const engine::Size w = window();
    Ref<engine::Sprite> counter = placedSprite("box_button03.png", {w.width / 4, w.height / 18});
    m_pKeyLabel = engine::LabelAtlas::create(std::to_string(m_nKeys), "box_button03_digital.png",
                                             37, 45, '0');
    if (!counter || !m_pKeyLabel) return false;
    const engine::Size s = counter->getContentSize();
    m_pKeyLabel->setAnchorPoint({0.5f, 0.5f});
    m_pKeyLabel->setPosition(s.width / 2, s.height / 2);
    counter->addChild(m_pKeyLabel);
    addChild(counter, kCounterDepth);
    return true;
}

bool GameAwardScene::addButtons() {
    const engine::Size w = window();
    Ref<QZ_MenuItemImage> next = QZ_MenuItemImage::create(
        "box_button02.png", "box_button02_on.png", [this](engine::Node* n) { nextCallbck(n); });
    m_pBuyKeys = QZ_MenuItemImage::create("box_button04.png", "box_button04_on.png",
                                          [this](engine::Node* n) { buyKeyCallbck(n); });
    if (!next || !m_pBuyKeys) return false;
    next->setPosition(w.width / 1.2f, w.height / 18);
    next->setTag(kNextTag);
    m_pBuyKeys->setPosition(w.width / 3, w.height / 18);
    m_pBuyKeys->setTag(kBuyKeysTag);
    // Hidden until update finds that there is no key.
    m_pBuyKeys->setVisible(false);
    Ref<engine::Menu> menu = menuAtOrigin(kButtonMenuTag);
    menu->addChild(next);
    menu->addChild(m_pBuyKeys);
    addChild(menu, kCounterDepth);
    return true;
}

bool GameAwardScene::addFlash() {
    m_pFlash = placedSprite("translucent.png", centre());
    if (!m_pFlash) return false;
    m_pFlash->setVisible(false);
    m_pFlash->setOpacity(0);
    addChild(m_pFlash, kFlashDepth);
    return true;
}

// The record is read on each frame, so keys that are bought or won in a box show up without either
// path having to tell the counter.
void GameAwardScene::update(float) {
    m_nKeys = record::record().get(record::kGameKey);
    m_pKeyLabel->setString(std::to_string(m_nKeys));
    m_pBuyKeys->setVisible(m_nKeys < 1);
}

void GameAwardScene::randomAward() {
    Ref<engine::Menu> menu = menuAtOrigin(kBoxMenuTag);
    // The boxes cannot be pressed while they grow and the sweep passes; resetAwardFinish enables
    // them.
    menu->setEnabled(false);
    addChild(menu, kBoxMenuDepth);
    // Set before the loop because dealBox adds its boxes to this member.
    m_pBoxMenu = menu;
    // Seeding has to come before the first draw, as both shuffles below take their values from
    // this generator.
    awards::seedForDeal(engine::Clock::epochSeconds());
    const auto draw = [] { return lrand48(); };
    // Two separate shuffles: one orders the 9 places, the other the 20 awards, of which the first
    // 9 are used. With places[0] = 4 and picked[0] = 17, the life goes into the middle box.
    // Neither list repeats a number, so no two boxes share a place or an award; the tags and icon
    // slots depend on that.
    const std::vector<int> places = awards::noRepeatRandom(kBoxCount, draw);
    const std::vector<int> picked = awards::noRepeatRandom(awards::kAwardCount, draw);
    for (int i = 0; i < kBoxCount; ++i) {
        engine::log("%d", picked[i]);
        if (!dealBox(places[i], picked[i])) {
            // A box without its picture cannot be opened: no deal rather than a short one.
            removeAllAward();
            return;
        }
    }
    resetAwardEffect();
}

// The box, its lock and its icon are all tagged with the award number, so the opening steps need
// just that one index to find them. Nothing is added to the scene until all three pictures have
// loaded.
bool GameAwardScene::dealBox(int place, int award) {
    const Vec2 at = m_boxPoints[place];
    Ref<QZ_MenuItemImage> box = QZ_MenuItemImage::create("box_box_button_on.png", "",
                                                         [this](engine::Node* n) { openAward(n); });
    Ref<engine::Sprite> lock = engine::Sprite::create("box_box_lock_no.png");
    Ref<engine::Sprite> icon = placedSprite(awards::award(award).icon, at);
    if (!box || !lock || !icon) return false;
    box->setPlayEffect(false);
    box->setPosition(at);
    box->setTag(award);
    // Growing and fading in take 0.8 s, so a box has its full size before the one-second sweep
    // ends and the menu is enabled.
    box->setScale(0.1f);
    box->setOpacity(0);
    box->runAction(
        engine::Spawn::create({engine::ScaleTo::create(0.8f, 1), engine::FadeIn::create(0.8f)}));
    const engine::Size s = box->getContentSize();
    lock->setPosition(s.width / 2, s.height / 2);
    box->addChild(lock, 0, award);
    m_pBoxMenu->addChild(box);
    icon->setVisible(false);
    // The icon belongs to the scene, not to the box, because it has to outlive the box, which is
    // removed just before the icon is presented.
    addChild(icon, 0, award);
    // Slots go by award number, not by place, so 9 of the 20 are filled by a full deal.
    m_icons[award] = icon;
    return true;
}

// The sweep is decoration, but its end is what enables the boxes. When its picture is missing,
// that step is therefore taken at once.
void GameAwardScene::resetAwardEffect() {
    const engine::Size w = window();
    Ref<engine::Sprite> sweep = placedSprite("scanning.png", {w.width / 2, w.height});
    if (!sweep) {
        resetAwardFinish();
        return;
    }
    // A plain pointer is enough for the callback: it runs as part of the sprite's own action,
    // while the sprite still exists.
    engine::Sprite* swept = sweep.get();
    sweep->runAction(engine::Sequence::create(
        {engine::EaseSineIn::create(engine::MoveTo::create(1, {w.width / 2, -50})),
         engine::CallFunc::create([this, swept] {
             swept->removeFromParent();
             resetAwardFinish();
         })}));
    addChild(sweep, kSweepDepth);
}

void GameAwardScene::resetAwardFinish() {
    if (m_pBoxMenu) m_pBoxMenu->setEnabled(true);
    // The boxes can be opened again: the ring goes where the way leads, unless it is on a
    // button that is still there.
    if (!m_focus.holdsPressable()) m_focus.focusOn(leadingButton());
}

// The old deal is cleared before the new one because dealBox overwrites icon slots; an icon left
// there would stay in the scene with nothing pointing to it.
void GameAwardScene::resetAward() {
    m_nOpened = 0;
    removeAllAward();
    randomAward();
}

// Empty slots and a missing menu are skipped, so this also clears a deal that stopped halfway or
// one with some boxes already opened.
void GameAwardScene::removeAllAward() {
    if (m_pBoxMenu) m_pBoxMenu->removeFromParent();
    m_pBoxMenu = nullptr;
    for (Ref<engine::Sprite>& icon : m_icons) {
        if (icon) icon->removeFromParent();
        icon = nullptr;
    }
}

void GameAwardScene::openAward(engine::Node* sender) {
    if (m_nKeys < 1) {
        pulseBuyKeys();
        return;
    }
    const int index = sender->getTag();
    if (!saveAward(index)) return;
    ++m_nOpened;
    // Read back from the record instead of counted down, because awards 18 and 19 are keys
    // themselves.
    m_nKeys = record::record().get(record::kGameKey);
    // Stays disabled until effctCallback, about 3.55 s later, so one opening runs at a time.
    m_pBoxMenu->setEnabled(false);
    unLockEffect(index);
}

void GameAwardScene::pulseBuyKeys() {
    // Stopping the previous pulse keeps quick presses from running several at once. The scales are
    // absolute, so an interrupted pulse still ends at 1.0.
    m_pBuyKeys->stopAllActions();
    m_pBuyKeys->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.1f, 1.2f), engine::ScaleTo::create(0.1f, 1.0f)}));
}

bool GameAwardScene::saveAward(int index) {
    // The key and the award are written together, so a game stopped here keeps both or neither.
    const std::optional<int> credited = awards::openBox(index);
    if (!credited) return false;
    engine::log("Tag = %d : %s = %d", index, awards::award(index).key->name.c_str(), *credited);
    return true;
}

void GameAwardScene::unLockEffect(int index) {
    engine::Node* box = m_pBoxMenu->getChildByTag(index);
    engine::Node* lock = box ? box->getChildByTag(index) : nullptr;
    // The chain must go on even without a lock to shake, or the box menu would stay disabled.
    if (!lock) {
        particEffect(index);
        return;
    }
    lock->runAction(engine::Sequence::create(
        {engine::RotateTo::create(0.15f, 10), engine::RotateTo::create(0.15f, -10),
         engine::RotateTo::create(0.15f, 10), engine::RotateTo::create(0.15f, -10),
         engine::FadeOut::create(0.05f),
         engine::CallFunc::create([this, index] { particEffect(index); })}));
}

// The sparkle and the falling lock are optional: a missing one is skipped, and the next step is
// scheduled either way.
void GameAwardScene::particEffect(int index) {
    const Vec2 at = m_icons[index]->getPosition();
    Ref<engine::ParticleSystem> sparkle = engine::ParticleSystem::create("award.plist");
    if (sparkle) {
        sparkle->setPosition(at);
        sparkle->setPositionType(engine::ParticlePositionType::Grouped);
        sparkle->setAutoRemoveOnFinish(true);
        addChild(sparkle, kParticleDepth);
    }
    engine::AudioEngine::shared().playEffect("sounds/xing.mp3");
    if (Ref<engine::Sprite> falling = placedSprite("box_box_lock.png", at)) {
        falling->runAction(engine::Sequence::create(
            {engine::Spawn::create(
                 {engine::FadeOut::create(0.7f),
                  engine::EaseSineIn::create(engine::MoveTo::create(0.7f, {at.x, -100}))}),
             engine::RemoveSelf::create()}));
        addChild(falling, kFallingLockDepth);
    }
    scheduleOnce([this, index](float) { openAwardEffect(index); }, 0.3f, "openAwardEffect");
}

void GameAwardScene::openAwardEffect(int index) {
    // The box goes now, and the icon, still hidden at the same point, provides the position from
    // here on.
    removeAwardBytag(index);
    const Vec2 at = m_icons[index]->getPosition();
    if (Ref<engine::Sprite> light = placedSprite("box_light.png", at)) {
        light->setScale(0);
        light->runAction(presentation(1, engine::RemoveSelf::create()));
        // The spin is a separate action because it has no end of its own; it stops when the
        // presentation removes the light.
        light->runAction(engine::RepeatForever::create(engine::RotateBy::create(2, 360)));
        addChild(light, kLightDepth);
    }
    // One flash sprite serves all openings, so its earlier actions are stopped first. Its fades
    // last 1.6 + 1.4 = 3 s, slightly longer than the presentation.
    m_pFlash->stopAllActions();
    m_pFlash->setVisible(true);
    m_pFlash->runAction(
        engine::Sequence::create({engine::FadeIn::create(1.6f), engine::FadeOut::create(1.4f)}));
    presentAward(index);
}

void GameAwardScene::presentAward(int index) {
    engine::Sprite* icon = m_icons[index].get();
    reorderChild(icon, kShownIconDepth);
    icon->setVisible(true);
    icon->runAction(
        presentation(2, engine::CallFunc::create([this, index] { effctCallback(index); })));
    const engine::Size i = icon->getContentSize();
    const Vec2 signAt{i.width / 1.2f, i.height / 1.2f};
    // The amount is anchored at its left edge, so 50 grows away from the sign instead of over it.
    // Both labels are children of the icon and move and scale with it.
    const Vec2 amountAt{i.width / 1.1f, i.height / 1.2f};
    // In character order ':' follows '9', so it selects the strip's eleventh cell, the one after
    // the ten digits.
    if (Ref<engine::LabelAtlas> sign = awardDigits(":", signAt, {0.5f, 0.5f})) icon->addChild(sign);
    const std::string amount = std::to_string(awards::award(index).amount);
    if (Ref<engine::LabelAtlas> n = awardDigits(amount, amountAt, {0, 0.5f})) icon->addChild(n);
}

void GameAwardScene::removeAwardBytag(int index) {
    if (m_pBoxMenu) m_pBoxMenu->removeChildByTag(index);
}

void GameAwardScene::effctCallback(int index) {
    if (m_icons[index]) m_icons[index]->removeFromParent();
    // An empty slot tells awardIcon and removeAllAward that this award has left the deal.
    m_icons[index] = nullptr;
    resetAwardFinish();
    // After the fourth opening, the five boxes still closed are thrown away and nine new ones
    // dealt. The fresh menu starts disabled again, whatever resetAwardFinish has just enabled.
    if (m_nOpened == kOpeningsPerDeal) {
        engine::log("clickAwardMax = %d", m_nOpened);
        resetAward();
    }
}

void GameAwardScene::buyKeyCallbck(engine::Node*) {
    if (record::record().get(record::kNutTotalCount) < awards::kKeyPrice) {
        ui::dialogs().open(ui::Dialog::Gold, *this, kGoldDialogDepth);
        return;
    }
    // No label is touched here; update picks up the new key count on the next frame.
    awards::buyKeys();
}

void GameAwardScene::nextCallbck(engine::Node*) {
    // When the change of screen is refused, the scene stays as it is and can still be played.
    if (!ui::goTo(ui::Screen::LevelMap)) {
        engine::log("award: [next] no level map to go to; the treasure boxes stay");
    }
}
