// The game scene's set-up up to the intro, its head-up display, its timers and its enter and
// exit steps.
#include "play/scene/GameScene.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/AudioEngine.h"
#include "engine/Clock.h"
#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "host/QZ_JniManage.h"
#include "play/scene/GameGlobals.h"
#include "record/PlayerRecord.h"
#include "ui/DamagedInstall.h"
#include "ui/ScreenRegistry.h"

namespace {

constexpr float kTimerInterval = 0.0166f;
constexpr float kCatchUpInterval = 0.5f;
constexpr float kBoardStartY = -1280;
constexpr float kRowBlock = 128;
// The sheets the play field's effects draw from while the screen is up.
constexpr const char* kSceneSheets[] = {"battleSundries.plist", "BoomExplosion.plist",
                                        "changeEffect.plist"};
constexpr const char* kObservedMessages[] = {"msg_pause", "msg_select", "msg_dis_select"};
// The pictures of the sheets above and of the board's small bubbles.
constexpr const char* kSheetPictures[] = {"battleSundries.png", "BoomExplosion.png",
                                          "changeEffect.png", "small_bubble.png"};

const char* backgroundPicture(int level) {
    return level <= 35 ? "background.jpg" : level <= 72 ? "background2.jpg" : "background3.jpg";
}

engine::Size winSize() {
    return engine::Director::instance().getWinSize();
}

engine::Ref<engine::LabelAtlas> digitLabel(const std::string& text, const char* atlas, int w) {
    return engine::LabelAtlas::create(text, atlas, w, 40, '0');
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
    if (!layer->init()) return nullptr;
    return layer;
}

std::vector<std::string> GameScene::picturesShownFirst(int level) {
    std::vector<std::string> pictures(std::begin(kSheetPictures), std::end(kSheetPictures));
    pictures.push_back(backgroundPicture(level));
    return pictures;
}

GameScene::GameScene() {
    m_nScore = 0;
    m_nNutCount = 0;
    srand48(static_cast<long>(engine::Clock::epochSeconds()));
}

bool GameScene::init() {
    QZ_JniManage::sharedManage()->getStaticMethod(QZ_JniManage::kHostClass, "DismissBanner");
    m_nStartGold = record::record().get(record::kNutTotalCount);
    if (!initBackground()) return false;
    startMusic();
    if (!initBoard()) return false;
    startIntro();
    if (!initUi() || !initLeveUi() || !initBallNode()) return false;
    setEnable();
    setKeypadEnabled(true);
    return true;
}

bool GameScene::initBackground() {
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
    return true;
}

void GameScene::startIntro() {
    // Integer division: the board rests one block higher every eight levels.
    m_fBoardRestY = static_cast<float>((curLevel + 1) / 8 + 3) * kRowBlock;
    const float duration = m_fBoardRestY / 1280 + 1.5f;
    m_pBubbleLayer->runAction(
        engine::Sequence::create({engine::MoveTo::create(duration, {0, m_fBoardRestY}),
                                  engine::CallFunc::create([this] { gameStart(); })}));
}

bool GameScene::initUi() {
    const engine::Size win = winSize();
    engine::Ref<engine::Sprite> bar = engine::Sprite::create("top_bg.png");
    if (!bar) return false;
    bar->setAnchorPoint({0.5f, 1});
    bar->setPosition(win.width / 2, win.height + 5);
    addChild(bar, 2);
    const engine::Size b = bar->getContentSize();
    const float midY = b.height / 1.8f;

    m_pGoldIcon = engine::Sprite::create("top_icon_gold.png");
    engine::Ref<engine::LabelAtlas> colon = digitLabel(":", "top_gold_digital2.png", 23);
    engine::Ref<engine::MenuItem> pause = createPauseButton();
    engine::Ref<engine::Sprite> box = engine::Sprite::create("top_fractional_box.png");
    m_pScoreLabel = digitLabel(std::to_string(m_nScore), "top_fractional_digital2.png", 21);
    m_pGoldLabel = digitLabel(std::to_string(m_nStartGold), "top_gold_digital2.png", 23);
    if (!m_pGoldIcon || !colon || !pause || !box || !m_pScoreLabel || !m_pGoldLabel) return false;

    m_pGoldIcon->setPosition(b.width / 12, midY);
    bar->addChild(m_pGoldIcon);
    colon->setAnchorPoint({0.5f, 0.5f});
    colon->setPosition(b.width / 6.5f, midY);
    bar->addChild(colon);
    pause->setPosition(b.width / 1.1f, midY);
    engine::Ref<engine::Menu> menu = engine::Menu::create({pause});
    menu->setPosition(0, 0);
    bar->addChild(menu);
    box->setPosition(b.width / 2, midY);
    bar->addChild(box);
    m_pScoreLabel->setAnchorPoint({0.5f, 0.5f});
    m_pScoreLabel->setPosition(box->getContentSize().width / 2, box->getContentSize().height / 2);
    box->addChild(m_pScoreLabel);
    m_pGoldLabel->setAnchorPoint({0, 0.5f});
    m_pGoldLabel->setPosition(b.width / 5.5f, midY);
    bar->addChild(m_pGoldLabel);
    return true;
}

bool GameScene::initLeveUi() {
    const engine::Size win = winSize();
    engine::Ref<engine::Sprite> plate = engine::Sprite::create("top_level.png");
    m_pLevelLabel = digitLabel(std::to_string(curLevel + 1), "top_customs_pass_digital2.png", 20);
    if (!plate || !m_pLevelLabel) return false;
    plate->setPosition(win.width / 1.4f, win.height / 1.04f);
    addChild(plate, 2);
    m_pLevelLabel->setAnchorPoint({0, 0.5f});
    m_pLevelLabel->setPosition(win.width / 1.3f, win.height / 1.04f);
    addChild(m_pLevelLabel, 2);
    return true;
}

bool GameScene::initBallNode() {
    if (!engine::SpriteFrameCache::instance().addSpriteFramesWithFile("small_bubble.plist")) {
        return false;
    }
    m_pSmallBallBatch = engine::SpriteBatchNode::create("small_bubble.png", 29);
    if (!m_pSmallBallBatch) return false;
    m_pSmallBallBatch->setPosition(0, 0);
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
        {&GameScene::initChangeButton, "initChangeButton"}};
    for (const auto& [stepFn, name] : kSteps) {
        if (!(this->*stepFn)()) {
            engine::log("game: [%s] failed; play does not start", name);
            ui::showDamagedInstall();
            return;
        }
    }
    startTimers();
}

void GameScene::startTimers() {
    schedule(&GameScene::scoreUpdate, kTimerInterval);
    if (!m_bFrozen) schedule(&GameScene::bubbleDownUpdate, kDescentInterval);
    schedule(&GameScene::gameStateUpdate, kTimerInterval);
    schedule(&GameScene::checkBubbleLayer, kCatchUpInterval);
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
    ui::dialogs().open(ui::Dialog::Pause, *this);
}

void GameScene::msgIsPause(const engine::NotificationObject&) {
    engine::log("game: [msg_pause] resuming from the pause dialog is not built yet");
}

void GameScene::msgSelectSpecial(const engine::NotificationObject& object) {
    engine::log("game: [msg_select] booster %d: special shots are not built yet",
                object.integerValue(-1));
}

void GameScene::msgDisSelectSpecial(const engine::NotificationObject&) {
    engine::log("game: [msg_dis_select] special shots are not built yet");
}

void GameScene::callbackRemoveBubble(engine::Node* node) {
    if (node) node->removeFromParent();
}

void GameScene::onEnter() {
    engine::Layer::onEnter();
    engine::NotificationCenter& center = engine::NotificationCenter::shared();
    center.addObserver(this, "msg_pause", [this](const auto& o) { msgIsPause(o); });
    center.addObserver(this, "msg_select", [this](const auto& o) { msgSelectSpecial(o); });
    center.addObserver(this, "msg_dis_select", [this](const auto& o) { msgDisSelectSpecial(o); });
    for (const char* sheet : kSceneSheets) {
        engine::SpriteFrameCache::instance().addSpriteFramesWithFile(sheet);
    }
}

void GameScene::onExit() {
    for (const char* name : kObservedMessages) {
        engine::NotificationCenter::shared().removeObserver(this, name);
    }
    for (const char* sheet : kSceneSheets) {
        engine::SpriteFrameCache::instance().removeSpriteFramesFromFile(sheet);
    }
    engine::Layer::onExit();
}
