// The end of a level pack.
#include "progression/PackCompleteLayer.h"

#include <numeric>
#include <string>

#include "engine/core/Log.h"
#include "engine/media/AudioEngine.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/IntervalActions.h"
#include "progression/PlayerRecords.h"
#include "ui/DialogLook.h"
#include "ui/LevelSet.h"
#include "ui/PlacedSprite.h"
#include "ui/QZ_MenuItemImage.h"
#include "ui/ScreenChange.h"

namespace {

// Builds the closing screen of a level pack and leads on from it. The static maker runs init,
// which lays the sky, has the box built with its words and button, and then starts the sound. The
// button is not kept in a member: it is found again through the tags of box, menu and item, both
// for the focus and for the keys. The labels are kept, and the log line and the getters read them.
// Pressing the button opens the level map, while the back key opens the title.
constexpr float kNameSize = 40;
constexpr float kStarsSize = 52;
constexpr float kTextSize = 34;
// The box, a little above the screen's middle, over the title's sky and hills.
constexpr engine::Vec2 kBoxAt{360, 680};

// The point is in the space of the node the label is later added to. A label that cannot be made
// comes back null, and the caller checks for it.
engine::Ref<engine::Label> paperWords(const std::string& text, float size, engine::Vec2 at) {
    engine::Ref<engine::Label> label = engine::Label::create(text, "Arial", size);
    if (!label) return nullptr;
    label->setColor(ui::kPaperInk);
    label->setPosition(at);
    return label;
}

}  // namespace

engine::Ref<engine::Scene> PackCompleteLayer::scene() {
    engine::Ref<PackCompleteLayer> layer = engine::makeRef<PackCompleteLayer>();
    // The layer is checked before a scene is made, so a missing picture gives the caller null
    // rather than a half-built screen.
    if (!layer->init()) return nullptr;
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

bool PackCompleteLayer::init() {
    engine::Ref<engine::Sprite> sky = ui::placedSprite("navigation_background.png", {0, 0}, {0, 0});
    if (!sky) return false;
    addChild(sky);
    if (!addBox()) return false;
    setKeypadEnabled(true);
    setKeyboardEnabled(true);
    // Sound starts after the box has been built, so a screen that fails to build plays nothing.
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    audio.playBackgroundMusic(kMusic, true);
    audio.playEffect(kCheer);
    // The star and score labels are read without a check here, which holds because addBox returns
    // true only when addWords has made them both.
    engine::log("pack: [%s] complete, %s stars, total score %s", ui::levelSet().name.c_str(),
                m_pStars->getString().c_str(), m_pScore->getString().c_str());
    return true;
}

// The box joins the layer before its contents are known to be complete. On a failure scene() drops
// the whole layer, so nothing has to be undone here.
bool PackCompleteLayer::addBox() {
    engine::Ref<engine::Sprite> box = ui::placedSprite("pop_up_box_bg.png", kBoxAt);
    if (!box) return false;
    addChild(box, 1, kBoxTag);
    const engine::Size s = box->getContentSize();
    engine::Ref<engine::Sprite> title =
        ui::placedSprite("pack_complete_title.png", {s.width / 2, s.height / 1.15f});
    engine::Ref<QZ_MenuItemImage> map =
        QZ_MenuItemImage::create("pack_complete_button_map.png", "pack_complete_button_map_on.png",
                                 [this](engine::Node* sender) { mapCallback(sender); });
    // Title and button are tested before anything is done with them, and addWords fills the box as
    // the last part of the same test.
    if (!title || !map || !addWords(*box)) return false;
    box->addChild(title);
    map->setPosition(s.width / 2, s.height / 6.8f);
    map->setTag(kMapTag);
    engine::Ref<engine::Menu> menu = engine::Menu::create({map});
    menu->setPosition(0, 0);
    box->addChild(menu, 0, kMenuTag);
    // The box swells in as the result dialogs do.
    box->setScale(0);
    // The box goes from nothing to 1.2 times its size in 0.4 seconds, then settles to full size in
    // 0.2. Its children scale with it.
    box->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(0.4f, 1.2f), engine::ScaleTo::create(0.2f, 1.0f)}));
    return true;
}

// Makes all the pieces first and adds them to the box once they all exist, so a failure leaves the
// box without any of them.
bool PackCompleteLayer::addWords(engine::Node& box) {
    const ui::LevelSet& levels = ui::levelSet();
    const results::PlayerRecords records = results::readPlayerRecords();
    // Adds the best scores of the rows the reader kept; a level neither cleared nor scored has no
    // row and adds nothing.
    const int score = std::accumulate(
        records.levels.begin(), records.levels.end(), 0,
        [](int sum, const results::LevelRecord& level) { return sum + level.bestScore; });
    const engine::Size s = box.getContentSize();
    m_pName = paperWords(levels.name, kNameSize, {s.width / 2, s.height / 1.42f});
    // The words stand 30 right of the middle to leave room for the star picture, placed 110 left
    // of it on the same height.
    m_pStars =
        paperWords(std::to_string(records.totalStars) + " / " + std::to_string(levels.maxStars()),
                   kStarsSize, {s.width / 2 + 30, s.height / 1.85f});
    engine::Ref<engine::Sprite> star =
        ui::placedSprite("small_star.png", {s.width / 2 - 110, s.height / 1.85f});
    engine::Ref<engine::Label> scoreWords =
        paperWords("Total score", kTextSize, {s.width / 2, s.height / 2.55f});
    m_pScore =
        engine::LabelAtlas::create(std::to_string(score), "through_digital.png", 35, 50, '0');
    if (!m_pName || !m_pStars || !star || !scoreWords || !m_pScore) return false;
    // A long name is shrunk to the box's paper rather than cut.
    const float room = s.width - 140;
    // In a box 540 wide the room is 400, so a name 500 wide is scaled to 0.8; a name that fits
    // keeps its size.
    if (m_pName->getContentSize().width > room) {
        m_pName->setScale(room / m_pName->getContentSize().width);
    }
    // Anchored at its middle, the number stays centred however many digits it has.
    m_pScore->setAnchorPoint({0.5f, 0.5f});
    m_pScore->setPosition(s.width / 2, s.height / 3.5f);
    box.addChild(m_pName);
    box.addChild(m_pStars);
    box.addChild(star);
    box.addChild(scoreWords);
    box.addChild(m_pScore);
    return true;
}

// Null at any missing step: no box, no menu, no item, or an item of another type.
engine::MenuItem* PackCompleteLayer::mapButton() const {
    engine::Node* box = getChildByTag(kBoxTag);
    engine::Node* menu = box ? box->getChildByTag(kMenuTag) : nullptr;
    return dynamic_cast<engine::MenuItem*>(menu ? menu->getChildByTag(kMapTag) : nullptr);
}

void PackCompleteLayer::onEnter() {
    engine::Layer::onEnter();
    m_focus.focusOn(mapButton());
}

// The button is looked up afresh for each key, so no pointer to it is held here.
bool PackCompleteLayer::onKey(const engine::KeyEvent& event) {
    return m_focus.onKey(*this, event, mapButton());
}

void PackCompleteLayer::keyBackClicked() {
    ui::goTo(ui::Screen::Title);
}

void PackCompleteLayer::mapCallback(engine::Node*) {
    ui::goTo(ui::Screen::LevelMap);
}
