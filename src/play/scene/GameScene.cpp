// The game scene's set-up up to the intro, its timers and its enter and
// exit steps.
#include "play/scene/GameScene.h"

#include <cstdlib>
#include <utility>

#include "engine/core/Log.h"
#include "engine/media/AudioEngine.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/InstantActions.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/SpriteFrameCache.h"
#include "engine/scene/TextureCache.h"
#include "host/QZ_JniManage.h"
#include "play/rules/BoardDigest.h"
#include "play/rules/Descent.h"
#include "play/scene/GameGlobals.h"
#include "play/scene/HintShower.h"
#include "play/scene/PlayOptions.h"
#include "record/PlayerRecord.h"
#include "ui/DialogFrame.h"
#include "ui/PlayOrigin.h"
#include "ui/ScreenChange.h"
#include "ui/ScreenRegistry.h"
#include "ui/Services.h"

namespace {

constexpr float kCatchUpInterval = 0.5f;
constexpr float kBoardStartY = -1280;
// The sheets the play field's effects draw from while the screen is up.
constexpr const char* kSceneSheets[] = {"battleSundries.plist", "BoomExplosion.plist",
                                        "changeEffect.plist"};
// Must name every message onEnter subscribes to. The handlers capture the scene, so one missing
// here would stay registered after the scene has left.
constexpr const char* kObservedMessages[] = {"msg_pause", "msg_select", "msg_dis_select"};
// The pictures of the sheets above and of the board's small bubbles.
constexpr const char* kSheetPictures[] = {"battleSundries.png", "BoomExplosion.png",
                                          "changeEffect.png", "small_bubble.png"};

// Takes the 0-based index, so the first picture serves level numbers 1 to 36, the second 37 to 73
// and the third 74 onwards.
const char* backgroundPicture(int level) {
    return level <= 35 ? "background.jpg" : level <= 72 ? "background2.jpg" : "background3.jpg";
}

}  // namespace

engine::Ref<engine::Scene> GameScene::scene() {
    engine::Ref<GameScene> layer = create();
    if (!layer) return nullptr;
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

engine::Ref<GameScene> GameScene::create() {
    auto layer = engine::makeRef<GameScene>();
    const bool made = layer->init();
    // Called before the result is looked at, so the attempt's set-up is closed after a failed init
    // as well.
    replays::endAttemptSetUp();
    if (!made) return nullptr;
    return layer;
}

std::vector<std::string> GameScene::picturesShownFirst(int level) {
    std::vector<std::string> pictures(std::begin(kSheetPictures), std::end(kSheetPictures));
    pictures.push_back(backgroundPicture(level));
    return pictures;
}

// Held for as long as the level runs: a level opened from a dialog over the last one finds them
// still loaded, and the change of screens, which lets go of the pictures nothing holds, keeps
// them. Any not loaded are preloaded, taken by the first dialog without decoding.
void GameScene::keepDialogPictures() {
    engine::TextureCache& cache = engine::TextureCache::instance();
    std::vector<std::string> toDecode;
    for (const std::string& picture : ui::DialogFrame::levelDialogPictures()) {
        if (engine::Ref<engine::Texture> loaded = cache.getTextureForKey(picture)) {
            // Holding a reference is what keeps the texture loaded. Pictures sent to preloading
            // below are not held here.
            m_dialogPictures.push_back(std::move(loaded));
        } else {
            toDecode.push_back(picture);
        }
    }
    cache.preloadImages(toDecode);
}

GameScene::GameScene() {
    m_nScore = 0;
    m_nNutCount = 0;
    attemptTally = {};
    initLandingSteps();
    srand48(replays::chooseAttemptSeed());
}

// The order matters: the intro moves the board and initBallNode adds a child to it, so the board
// comes before both. Touch and keys are switched on after the parts that can fail. A false from
// any step makes create return none.
bool GameScene::init() {
    QZ_JniManage::sharedManage()->getStaticMethod(QZ_JniManage::kHostClass, "DismissBanner");
    if (!initBackground()) return false;
    engine::TextureCache::instance().preloadImages(picturesShownAtPlayStart());
    keepDialogPictures();
    startMusic();
    if (!initBoard()) return false;
    startIntro();
    if (!initUi() || !initLeveUi() || !initBallNode()) return false;
    setEnable();
    setKeypadEnabled(true);
    setKeyboardEnabled(true);
    // Begun once the board exists. The digest is worked out when the function is called, from the
    // board as it is then, not from a copy taken now.
    m_attempt.begin(curLevel + 1, replays::attemptSeed(),
                    engine::Director::instance().getVisibleSize(),
                    [this] { return boardDigest(m_pBubbleLayer->getBoardCells()); });
    return true;
}

bool GameScene::initBackground() {
    // A negative index would otherwise pass backgroundPicture's first test and get the first
    // picture.
    if (curLevel < 0) {
        engine::log("game: [level %d] no such level", curLevel + 1);
        return false;
    }
    engine::Ref<engine::Sprite> background = engine::Sprite::create(backgroundPicture(curLevel));
    if (!background) return false;
    background->setAnchorPoint({0, 0});
    background->setPosition(0, 0);
    addChild(background, 0);
    return true;
}

void GameScene::startMusic() {
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    if (audio.isBackgroundMusicPlaying()) audio.stopBackgroundMusic();
    audio.playBackgroundMusic("sounds/gameBGM.mp3", true);
}

bool GameScene::initBoard() {
    m_pBubbleLayer = BubbleLayer::create();
    if (!m_pBubbleLayer) return false;
    addChild(m_pBubbleLayer, 1, kBoardTag);
    m_pBubbleLayer->setPosition(0, kBoardStartY);
    // Over the board, and still while the board lifts after a clear or sinks: the points and the
    // praise float up from where they were won, not carried under the top bar by the lift.
    m_pFloatLayer = engine::Node::create();
    addChild(m_pFloatLayer, 1, kFloatLayerTag);
    return true;
}

void GameScene::startIntro() {
    m_fBoardRestY = boardRestHeight(curLevel);
    const float duration = m_fBoardRestY / 1280 + 1.5f;
    m_pBubbleLayer->runAction(
        engine::Sequence::create({engine::MoveTo::create(duration, {0, m_fBoardRestY}),
                                  engine::CallFunc::create([this] { gameStart(); })}));
}

bool GameScene::initUi() {
    m_pPauseItem = createPauseButton();
    return m_hud.buildBar(*this, m_pPauseItem, record::record().get(record::kNutTotalCount));
}

bool GameScene::initLeveUi() {
    return m_hud.buildLevelPlate(*this, curLevel + 1);
}

bool GameScene::initBallNode() {
    // The sheet's frames are registered before the batch that draws from the same picture is made.
    if (!engine::SpriteFrameCache::instance().addSpriteFramesWithFile("small_bubble.plist")) {
        return false;
    }
    m_pSmallBallBatch = engine::SpriteBatchNode::create("small_bubble.png", 29);
    if (!m_pSmallBallBatch) return false;
    m_pSmallBallBatch->setPosition(0, 0);
    // A child of the board, so the small balls move with it.
    m_pBubbleLayer->addChild(m_pSmallBallBatch);
    return true;
}

void GameScene::gameStart() {
    engine::AudioEngine::shared().playEffect("ready.mp3");
    m_nGameState = GameState::Playing;
    using Step = bool (GameScene::*)();
    static constexpr std::pair<Step, const char*> kSteps[] = {
        {&GameScene::initwolf, "initwolf"},
        {&GameScene::initCannon, "initCannon"},
        {&GameScene::initReadyBubble, "initReadyBubble"},
        {&GameScene::initLockLayer, "initLockLayer"},
        {&GameScene::initLine, "initLine"},
        {&GameScene::initChangeButton, "initChangeButton"},
        {&GameScene::initHintButton, "initHintButton"}};
    for (const auto& [stepFn, name] : kSteps) {
        if (!(this->*stepFn)()) {
            engine::log("game: [%s] failed; play does not start", name);
            ui::goTo(ui::Screen::DamagedInstall);
            return;
        }
    }
    m_firstPress.show(*this, curLevel);
    startTimers();
}

void GameScene::startTimers() {
    schedule(&GameScene::scoreUpdate, kTimerInterval);
    // A frozen board gets no descent timer, while the other timers run as usual.
    if (!m_bFrozen) schedule(&GameScene::bubbleDownUpdate, kDescentInterval);
    schedule(&GameScene::gameStateUpdate, kTimerInterval);
    schedule(&GameScene::checkBubbleLayer, kCatchUpInterval);
    // An interval of 0 means once every frame, so aiming by key moves smoothly.
    schedule(&GameScene::keyAimUpdate, 0);
}

void GameScene::setEnable() {
    setTouchPriority(0);
    setSwallowsTouches(true);
    setTouchEnabled(true);
}

void GameScene::setDisableEnable() {
    setTouchEnabled(false);
}

void GameScene::pauseCallback(engine::Node*) {
    pauseUnderDialog();
}

void GameScene::keyBackClicked() {
    // A level editor's trial is left at once, back to the level being made; nothing is spent.
    if (ui::inTrial() && ui::backToEditor(curLevel + 1)) {
        attemptTally = {};
        return;
    }
    pauseUnderDialog();
}

void GameScene::nextAimPreview() {
    PlayOptions& options = playOptions();
    // The new mode is stored before playOptionsChanged is called, so whatever reads the options
    // from there sees the new value.
    options.aimPreview = nextAimPreviewMode(options.aimPreview);
    engine::log("play: aim preview %s", aimPreviewModeName(options.aimPreview));
    playOptionsChanged();
}

void GameScene::askForHint() {
    if (!playOptions().hints) return;
    if (HintShower* hints = ui::services().find<HintShower>()) hints->show(*this);
}

void GameScene::pauseUnderDialog() {
    // A level a dialog already holds (the gold dialog over the booster bar) is not paused a
    // second time: the pause dialog's resume would wake it under the other dialog.
    if (isSchedulerAndActionsPaused()) return;
    // The back key also leads to this method, so it is switched off until resumeFromPause turns it
    // on again.
    setKeypadEnabled(false);
    pauseSchedulerAndActions();
    engine::AudioEngine& audio = engine::AudioEngine::shared();
    if (audio.isBackgroundMusicPlaying()) audio.pauseBackgroundMusic();
    // The board is paused on its own because its actions, the intro climb among them, belong to it
    // and not to the scene.
    m_pBubbleLayer->pauseSchedulerAndActions();
    // Without a dialog to resume from, a paused level would stay frozen for good.
    if (!ui::dialogs().open(ui::Dialog::Pause, *this)) resumeFromPause();
}

void GameScene::msgIsPause(const engine::NotificationObject& object) {
    // Only the pause dialog's resume comes without an object.
    if (!object.hasInteger()) resumeFromPause();
}

void GameScene::resumeFromPause() {
    setKeypadEnabled(true);
    resumeSchedulerAndActions();
    engine::AudioEngine::shared().resumeBackgroundMusic();
    m_pBubbleLayer->resumeSchedulerAndActions();
    followHintButton();
}

void GameScene::msgSelectSpecial(const engine::NotificationObject& object) {
    if (!m_boosters) {
        engine::log("game: [msg_select] booster %d: no boosters on this screen",
                    object.integerValue(-1));
        return;
    }
    // A message without an integer arrives as -1, so select has to cope with that value.
    m_boosters->select(object.integerValue(-1));
}

void GameScene::msgDisSelectSpecial(const engine::NotificationObject&) {
    if (m_boosters) m_boosters->giveBack();
}

void GameScene::callbackRemoveBubble(engine::Node* node) {
    if (node) node->removeFromParent();
}

// Subscriptions and sheets are taken on entering rather than in init, so they pair with onExit and
// are set up again if the scene is entered again.
void GameScene::onEnter() {
    engine::Layer::onEnter();
    engine::NotificationCenter& center = engine::NotificationCenter::shared();
    center.addObserver(this, "msg_pause", [this](const auto& o) { msgIsPause(o); });
    center.addObserver(this, "msg_select", [this](const auto& o) { msgSelectSpecial(o); });
    center.addObserver(this, "msg_dis_select", [this](const auto& o) { msgDisSelectSpecial(o); });
    for (const char* sheet : kSceneSheets) {
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    }
    m_attempt.enter();
}

void GameScene::onExit() {
    // Left first, while the observers and sheets are still in place: the reverse of onEnter, where
    // entering the attempt comes last.
    m_attempt.leave();
    for (const char* name : kObservedMessages) {
        engine::NotificationCenter::shared().removeObserver(this, name);
    }
    for (const char* sheet : kSceneSheets) {
        // These frames are gone from the cache after this, so effects that look them up by name
        // work only between onEnter and onExit.
        engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(sheet);
    }
    engine::Layer::onExit();
}
