// The title screen.
#include "shell/MainCoverLayer.h"

#include "shell/ShareWords.h"

#include <cstdlib>

#include "engine/core/Clock.h"
#include "engine/core/Log.h"
#include "engine/media/Armature.h"
#include "engine/media/ArmatureDataManager.h"
#include "engine/media/AudioEngine.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/TextureCache.h"
#include "host/QZ_JniManage.h"
#include "play/scene/GameGlobals.h"
#include "progression/PlayerRecords.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "ui/DialogNotice.h"
#include "ui/LevelSet.h"
#include "ui/NamePlate.h"
#include "ui/PlacedSprite.h"
#include "ui/PromotionCatalogue.h"
#include "ui/QZ_MenuItemImage.h"
#include "ui/ScreenChange.h"
#include "ui/ScreenRegistry.h"

using engine::Ref;
using engine::Vec2;

namespace {

// Builds the title screen and answers its buttons and keys. scene() makes the layer and calls
// init(), which adds the parts one after another and gives up when one is missing; onEnter() then
// brings the sound switches up to date, starts the music and puts the focus on the play button.
// Menus and buttons are found again by their tags, and the callbacks lead to another screen, a
// dialog or a method of the host platform. addButtons has to run before addPackEntries, which puts
// its edit button into the menu made there.
const shell::SwitchPictures kSwitchPictures{"navigation_button_3.png",
                                            "navigation_button_3_close.png",
                                            "navigation_button_4.png",
                                            "navigation_button_4_close.png",
                                            {0, 0, 120, 120}};
// Shared by the share and rating buttons, the two switch pictures and the menu items that take the
// switches' taps, so they move together.
constexpr float kButtonRowY = 376.47f;
// Shared by the play button, its glow and both wings, which keeps them in line.
constexpr float kPlayY = 673.68f;
constexpr float kPackNameY = 1115;

void callHost(const char* method) {
    QZ_JniManage::sharedManage()->getStaticMethod(QZ_JniManage::kHostClass, method);
}

// Decides between the platform's way and the game's own in shareCallback and turnToGameBoard, and
// whether the rating button shows.
bool hostServes(const char* method) {
    return QZ_JniManage::sharedManage()->serves(method);
}

// Today as the promotion's pace counts days: YYYYMMDD of the local date.
int today() {
    // The factors leave two digits each for month and day, so two different days never give the
    // same number; offerPromotion only tests for equality.
    const engine::LocalTime now = engine::Clock::localTime();
    return now.year * 10000 + now.month * 100 + now.day;
}

using ui::placedSprite;

// The sequence starts over from wherever it ended, so relative steps add up from round to round;
// beating therefore ends with the opposite angle.
Ref<engine::Action> forever(std::initializer_list<Ref<engine::FiniteTimeAction>> steps) {
    return engine::RepeatForever::create(engine::Sequence::create(steps));
}

Ref<engine::Action> turning(float seconds, float degrees) {
    return forever({engine::RotateBy::create(seconds, degrees)});
}

// A wing beats by `degrees` and back, 1.5 s each way.
Ref<engine::Action> beating(float degrees) {
    return forever(
        {engine::RotateBy::create(1.5f, degrees), engine::RotateBy::create(1.5f, -degrees)});
}

// With the menu at (0, 0), the positions of its items are positions on the layer itself. The tag
// is what getChildByTag finds the menu by later.
Ref<engine::Menu> menuAtOrigin(std::initializer_list<Ref<engine::MenuItem>> items, int tag) {
    Ref<engine::Menu> menu = engine::Menu::create(items);
    menu->setAnchorPoint({0.5f, 0.5f});
    menu->setPosition(0, 0);
    menu->setTag(tag);
    return menu;
}

// Gives null when the item cannot be made; the add methods test for it and return false, which
// ends init().
Ref<QZ_MenuItemImage> button(const char* normal, const char* selected, Vec2 at, int tag,
                             engine::MenuItem::Handler handler) {
    Ref<QZ_MenuItemImage> item = QZ_MenuItemImage::create(normal, selected, std::move(handler));
    if (!item) return nullptr;
    item->setPosition(at);
    item->setTag(tag);
    return item;
}

}  // namespace

engine::Ref<engine::Scene> MainCoverLayer::scene() {
    Ref<MainCoverLayer> layer = engine::makeRef<MainCoverLayer>();
    // A failed set-up gives the caller null and not a title with parts missing.
    if (!layer->init()) return nullptr;
    Ref<engine::Scene> scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

MainCoverLayer::MainCoverLayer() {
    curLevel = 0;
}

bool MainCoverLayer::init() {
    // Asks for the back key and the keyboard, whose events arrive in keyBackClicked() and onKey().
    setKeypadEnabled(true);
    setKeyboardEnabled(true);
    // The chain stops at the first part that fails. The banner and the promotion come after it, so
    // a title that could not be built asks for neither.
    if (!addBackground() || !addTitle() || !addPlayButton() || !addButtons() || !setMusic() ||
        !addCharacter() || !addRankingLight() || !addPackEntries()) {
        engine::log("title: [set-up] a picture is missing; no title screen");
        return false;
    }
    callHost("ShowBanner");
    offerPromotion();
    return true;
}

bool MainCoverLayer::addBackground() {
    Ref<engine::Sprite> bg = placedSprite("navigation_background.png", {0, 0}, {0, 0});
    if (bg) addChild(bg);
    return bg != nullptr;
}

bool MainCoverLayer::addTitle() {
    // The game's name is a menu item and not a plain sprite, so that a tap on it opens the map
    // just as the play button does.
    Ref<QZ_MenuItemImage> word = button("navigation_word.png", "", {360, 948.15f}, 0,
                                        [this](engine::Node* n) { logoCallback(n); });
    if (!word) return false;
    // Starts invisible and pops in: the scale overshoots to 1.3, dips to 0.9 and settles at 1.0
    // within 0.6 s, while the 0.7 s fade runs beside it.
    word->setScale(0);
    word->setOpacity(0);
    word->runAction(
        engine::Spawn::create({engine::FadeIn::create(0.7f),
                               engine::Sequence::create({engine::ScaleTo::create(0.4f, 1.3f),
                                                         engine::ScaleTo::create(0.1f, 0.9f),
                                                         engine::ScaleTo::create(0.1f, 1.0f)})}));
    addChild(menuAtOrigin({word}, kTitleMenuTag));
    return true;
}

bool MainCoverLayer::addPlayButton() {
    Ref<engine::Sprite> glow = placedSprite("navigation_button_0_bg.png", {360, kPlayY});
    Ref<engine::Sprite> left = placedSprite("wing01.png", {293.88f, kPlayY}, {1, 0});
    Ref<engine::Sprite> right = placedSprite("wing02.png", {423.53f, kPlayY}, {0, 0});
    // Tested before anything is animated or added, so the method adds all three sprites or none.
    if (!glow || !left || !right) return false;
    glow->runAction(
        forever({engine::ScaleTo::create(1.5f, 1.2f), engine::ScaleTo::create(1.5f, 1.0f)}));
    // Runs beside the pulse above: one action changes the scale and the other the rotation, so
    // neither disturbs the other.
    glow->runAction(turning(5, 360));
    // The wings mirror each other: the left one beats from 15 degrees to -45 and back, the right
    // one from -15 to 45.
    left->setRotation(15);
    left->runAction(beating(-60));
    right->setRotation(-15);
    right->runAction(beating(60));
    addChild(glow);
    addChild(left);
    addChild(right);
    return true;
}

bool MainCoverLayer::addButtons() {
    Ref<QZ_MenuItemImage> play =
        button("navigation_button_0.png", "navigation_button_0_on.png", {360, kPlayY}, kPlayTag,
               [this](engine::Node* n) { startCallback(n); });
    Ref<QZ_MenuItemImage> share =
        button("navigation_button_2.png", "navigation_button_2_on.png", {288, kButtonRowY},
               kShareTag, [this](engine::Node* n) { shareCallback(n); });
    Ref<QZ_MenuItemImage> rate =
        button("navigation_button_1.png", "navigation_button_1_on.png", {150, kButtonRowY},
               kRateTag, [this](engine::Node* n) { gradeCallback(n); });
    Ref<QZ_MenuItemImage> ranking = button("button_ranking2.png", "", {360, 182}, kRankingTag,
                                           [this](engine::Node* n) { turnToGameBoard(n); });
    // In the top right corner of what the window shows, where the sky is empty.
    const engine::Director& director = engine::Director::instance();
    // Origin plus size is the top right point of the visible area, which need not start at (0, 0);
    // the inset is then taken off both axes.
    const Vec2 corner = director.getVisibleOrigin() +
                        Vec2{director.getVisibleSize().width, director.getVisibleSize().height};
    Ref<QZ_MenuItemImage> settings =
        button("navigation_button_settings.png", "navigation_button_settings_on.png",
               corner - Vec2{kCornerInset, kCornerInset}, kSettingsTag,
               [this](engine::Node* n) { settingsCallback(n); });
    if (!play || !share || !rate || !ranking || !settings) return false;
    // The button turns against its glow, at the same 5 s a round.
    play->runAction(turning(5, -360));
    // Rating opens the game's page: with nothing on this computer to open it, no button.
    rate->setVisible(hostServes("comment"));
    addChild(menuAtOrigin({play, share, rate, ranking, settings}, kButtonMenuTag), 1);
    return true;
}

bool MainCoverLayer::setMusic() {
    // m_switches puts up the pictures that show on or off; the two menu items made below take the
    // taps and pass them on through menuMusic and menuEffect.
    if (!m_switches.build(kSwitchPictures, {426.04f, kButtonRowY}, {562.5f, kButtonRowY}, *this)) {
        return false;
    }

    const engine::Director& director = engine::Director::instance();
    // For a visible area 720 wide that starts at 0 this is 720 / 1.69 = 426.04, the x given to the
    // music switch's picture above.
    const float musicX = (director.getVisibleOrigin().x + director.getVisibleSize().width) / 1.69f;
    Ref<QZ_MenuItemImage> music =
        button("translation2.png", "translation2.png", {musicX, kButtonRowY}, kMusicTag,
               [this](engine::Node* n) { menuMusic(n); });
    Ref<QZ_MenuItemImage> effect =
        button("translation2.png", "translation2.png", {562.5f, kButtonRowY}, kEffectTag,
               [this](engine::Node* n) { menuEffect(n); });
    if (!music || !effect) return false;
    Ref<engine::Menu> menu = menuAtOrigin({music, effect}, kSwitchMenuTag);
    menu->setAnchorPoint({0, 0});
    addChild(menu);
    return true;
}

bool MainCoverLayer::addCharacter() {
    // The armature's files have to be registered before Armature::create can find "bb" by its
    // name.
    if (!engine::ArmatureDataManager::shared().addArmatureFileInfo("bb0.png", "bb0.plist",
                                                                   "bb.ExportJson")) {
        return false;
    }
    Ref<engine::Armature> fox = engine::Armature::create("bb");
    if (!fox) return false;
    fox->getAnimation()->playByIndex(1);
    // Mirrored and at half size: the fox faces the play button.
    fox->setScaleX(-0.5f);
    fox->setScaleY(0.5f);
    fox->setPosition(378.95f, 790.12f);
    addChild(fox, kCharacterDepth);
    return true;
}

bool MainCoverLayer::addRankingLight() {
    Ref<engine::Sprite> light = placedSprite("button_ranking2_light.png", {360, 213});
    if (!light) return false;
    light->runAction(turning(2.8f, 360));
    // Below the button menu (depth 1), so the light shines from behind the ranking button.
    addChild(light);
    return true;
}

bool MainCoverLayer::addPackEntries() {
    const ui::LevelSet& levels = ui::levelSet();
    // The game's own levels need neither name plate nor edit button. That counts as success,
    // because false would make init() give up the whole title.
    if (!levels.pack) return true;
    // Above the game's name, in the sky between it and the corner buttons.
    Ref<engine::Sprite> plate = ui::namePlate(ui::packWords(levels, true), {360, kPackNameY});
    // In the top left corner, as the settings stand in the right one.
    const engine::Director& director = engine::Director::instance();
    const Vec2 corner = director.getVisibleOrigin() + Vec2{0, director.getVisibleSize().height};
    Ref<QZ_MenuItemImage> edit = button("title_button_edit.png", "title_button_edit_on.png", {0, 0},
                                        kEditTag, [this](engine::Node* n) { editCallback(n); });
    if (!plate || !edit) return false;
    addChild(plate, 0, kPackNameTag);
    const engine::Size size = edit->getContentSize();
    // Set only now because x depends on the picture's width: adding half of it keeps the button's
    // left edge kCornerInset - 45 from the visible edge, however wide the picture is. The {0, 0}
    // given above is just a placeholder.
    edit->setPosition(corner + Vec2{kCornerInset - 45 + size.width / 2, -kCornerInset});
    getChildByTag(kButtonMenuTag)->addChild(edit);
    return true;
}

void MainCoverLayer::offerPromotion() {
    // An empty catalogue leaves the generator alone: only a draw for a promotion reseeds it.
    if (ui::promotionAppCount() < 1) return;
    // A desktop player comes back to the title often; one promotion a day is enough there.
    const bool desktop = QZ_JniManage::sharedManage()->isDesktop();
    if (desktop && record::record().get(record::kPromotionDay) == today()) return;
    // The generator belongs to the whole process, so later lrand48 draws elsewhere follow from
    // this seed too. The first number after seeding is thrown away.
    srand48(static_cast<long>(engine::Clock::epochSeconds()));
    lrand48();
    // The day is stored only when the dialog really opened, so a failed try does not use up the
    // day's offer. open() stands first in the test because it has to be called on every platform,
    // desktop or not.
    if (ui::dialogs().open(ui::Dialog::Promotion, *this, kPromotionDepth) && desktop) {
        record::record().set(record::kPromotionDay, today());
    }
}

void MainCoverLayer::onEnter() {
    engine::Layer::onEnter();
    engine::log("title: [enter] shown");
    // A switch never touched shows "on" and leaves the volume as the audio engine has it.
    m_switches.followStored();
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    // Music still playing from another screen is stopped first; the title's own then plays in a
    // loop.
    if (audio.isBackgroundMusicPlaying()) audio.stopBackgroundMusic();
    audio.playBackgroundMusic(kCoverMusic, true);
    m_focus.focusOn(playButton());
}

// Looks the button up afresh on each call, so no pointer can go stale. The result is null when the
// menu or the button is not there, as dynamic_cast passes a null through.
engine::MenuItem* MainCoverLayer::playButton() const {
    engine::Node* menu = getChildByTag(kButtonMenuTag);
    return dynamic_cast<engine::MenuItem*>(menu ? menu->getChildByTag(kPlayTag) : nullptr);
}

// A key the switches take goes no further; the rest go to the focus, which is given the play
// button as well. The result tells whether either of them used the key.
bool MainCoverLayer::onKey(const engine::KeyEvent& event) {
    // M and S turn this screen's own switches, so their pictures follow.
    return m_switches.takeKey(event) || m_focus.onKey(*this, event, playButton());
}

void MainCoverLayer::menuMusic(engine::Node*) {
    m_switches.turn(shell::SoundSwitch::Music);
}

void MainCoverLayer::menuEffect(engine::Node*) {
    m_switches.turn(shell::SoundSwitch::Effects);
}

// Shared by the play button and the game's name. The host is asked for its interstitial before the
// change of screen begins.
void MainCoverLayer::toMap() {
    callHost("ShowInterstitialMap");
    ui::goTo(ui::Screen::LevelMap);
}

void MainCoverLayer::startCallback(engine::Node*) {
    toMap();
}

void MainCoverLayer::logoCallback(engine::Node*) {
    toMap();
}

void MainCoverLayer::gradeCallback(engine::Node*) {
    callHost("comment");
}

void MainCoverLayer::shareCallback(engine::Node*) {
    if (hostServes("share")) {
        callHost("share");
        return;
    }
    // The game's own line, through the platform's sharing (the clipboard on a desktop, the share
    // sheet or the clipboard in a browser). The answer may come after the title has gone; the
    // notice then has no screen to show on.
    const std::string line = results::progressLine(results::readPlayerRecords());
    // A counted reference held by the callback, so the layer still exists when a late answer
    // arrives; isRunning() then tells whether it is still on show.
    engine::Ref<MainCoverLayer> title(this);
    QZ_JniManage::sharedManage()->host()->shareLine(line, [title, line](ShareOutcome outcome) {
        engine::log("title: [share] %s \"%s\"", shell::shareOutcomeName(outcome), line.c_str());
        // The outcome is logged in any case, but a notice appears only when shareWords has
        // something to say about it.
        const std::optional<std::string> words = shell::shareWords(outcome, line);
        if (words && title->isRunning()) notice::showWords(*title, *words, kDialogDepth);
    });
}

// The platform's leaderboards come first where it has them; otherwise the game's own records open
// as a dialog over the title.
void MainCoverLayer::turnToGameBoard(engine::Node*) {
    if (hostServes("ShowLeaderboards")) {
        callHost("ShowLeaderboards");
        return;
    }
    ui::dialogs().open(ui::Dialog::Records, *this, kDialogDepth);
}

void MainCoverLayer::settingsCallback(engine::Node*) {
    ui::dialogs().open(ui::Dialog::Settings, *this, kDialogDepth);
}

void MainCoverLayer::editCallback(engine::Node*) {
    // Without an editor in this build the registry says so and the player stays here.
    ui::goTo(ui::Screen::Editor);
}

// Leaving is handed to the host; nothing is closed here.
void MainCoverLayer::keyBackClicked() {
    callHost("ExitWithRate");
}
