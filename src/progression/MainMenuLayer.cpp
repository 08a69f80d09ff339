// The level map.
#include "progression/MainMenuLayer.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/LabelAtlas.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/InstantActions.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/Scene.h"
#include "host/QZ_JniManage.h"
#include "play/scene/GameGlobals.h"
#include "progression/MapLayout.h"
#include "record/PlayerRecord.h"
#include "ui/DialogNotice.h"
#include "ui/LevelSet.h"
#include "ui/QZ_AnimationManage.h"
#include "ui/ScreenChange.h"
#include "ui/ScreenRegistry.h"

namespace {

// Builds the map from the player record and the level set, then turns taps, keys and the marker's
// walk into dialogs. The container of pages comes first, then the scroll view around it, the lock
// batch and the level buttons, because each step uses the one before. Building the frontier's
// button also starts the marker, whose arrival lifts the lock and, after a pause, may tap the
// level for the player. That tap and the player's own both end in buttonCall. A level's index from
// 0 is the tag of its button and of its lock, and becomes curLevel.
constexpr const char* kLockPicture = "with_concern04_no.png";
constexpr const char* kRoadEndPicture = "checkpoint_road_end.png";
constexpr int kLockCapacity = 29;
constexpr int kButtonDepth = 1;
constexpr int kOverlayDepth = 2;
constexpr int kMarkerDepth = 110;
constexpr float kNumberRise = 15;
// The widest a level's number may stand in its bubble (64 across): two digits at their own size,
// three shrunk to this.
constexpr float kNumberRoom = 46;
// The marker stands a little left of and above its level's button.
constexpr engine::Vec2 kMarkerOffset{-5, 55};
constexpr float kWalkSeconds = 0.5f;
constexpr float kRestSeconds = 0.5f;
constexpr float kCallItemDelay = 0.5f;
constexpr float kScrollStepSeconds = 0.2f;
constexpr float kBobHeight = 10;
constexpr float kBobSeconds = 1;
constexpr float kFlashSeconds = 0.5f;
// Once the marker stands on it, the frontier's button (and its number) swells gently and back,
// over and over, so that a new player sees where to tap.
constexpr float kPulseScale = 1.08f;
constexpr float kPulseHalfSeconds = 0.8f;
constexpr int kHighestStars = 3;

// 2 stars with "_on" give "with_concern02_on.png". The name has room for one digit, so callers
// keep the count within 0 to kHighestStars.
std::string starPicture(int stars, const char* suffix) {
    return "with_concern0" + std::to_string(stars) + suffix + ".png";
}

// The turns are relative, so a node swings between the rotation it already has and that plus
// `degrees`, one swing and back taking 3 seconds. Set the resting rotation before running it.
engine::Ref<engine::RepeatForever> rocking(float degrees) {
    return engine::RepeatForever::create(engine::Sequence::create(
        {engine::RotateBy::create(1.5f, degrees), engine::RotateBy::create(1.5f, -degrees)}));
}

}  // namespace

engine::Ref<engine::Scene> MainMenuLayer::scene() {
    engine::Ref<MainMenuLayer> layer = create();
    if (!layer) return nullptr;
    engine::Ref<engine::Scene> scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

engine::Ref<MainMenuLayer> MainMenuLayer::create() {
    engine::Ref<MainMenuLayer> layer = engine::makeRef<MainMenuLayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

bool MainMenuLayer::init() {
    engine::AudioEngine::shared().playBackgroundMusic(kMusic, true);
    // The frontier is an index from 0: a stored 12 means levels 1 to 12 are passed and the button
    // numbered 13 is next. With every level passed it points past the last button, so lookups by
    // it find nothing.
    m_nFrontier = getPassLevel();
    m_nLevelCount = ui::levelSet().count;
    m_nPages = map::pagesShown(m_nLevelCount);
    if (!initPages()) return false;
    // Must come before levelButton, which may build the marker, and the marker reads and moves the
    // scroll offset.
    initScrollView();
    m_pLockBatch = engine::SpriteBatchNode::create(kLockPicture, kLockCapacity);
    if (!m_pLockBatch) return false;
    m_pContainer->addChild(m_pLockBatch, kOverlayDepth);
    levelButton();
    plantRoadEnd();
    setKeypadEnabled(true);
    setKeyboardEnabled(true);
    m_pHud = MainMenuUiLayer::create();
    if (!m_pHud) return false;
    addChild(m_pHud, kHudDepth);
    // The HUD adds its lives bar under this tag before its own init succeeds, so the lookup finds
    // it here.
    auto* lives = dynamic_cast<GameLifeUi*>(m_pHud->getChildByTag(MainMenuUiLayer::kLivesBarTag));
    engine::log("life = %d", lives->getGameLife());
    lives->setVisible(true);
    QZ_JniManage::sharedManage()->getStaticMethod(QZ_JniManage::kHostClass, "DismissBanner");
    return true;
}

int MainMenuLayer::getPassLevel() const {
    return record::record().get(record::kPassLevel);
}

// Stacks the pages from the bottom up: page 1 sits at 0 and page 3 two page heights above it. The
// content size counts the pages only, not the sky above them. A missing picture fails the whole
// map.
bool MainMenuLayer::initPages() {
    m_pContainer = engine::Node::create();
    m_pContainer->setTag(kContainerTag);
    m_pContainer->setContentSize({map::kPageWidth, contentHeight()});
    m_pContainer->setAnchorPoint({0, 0});
    m_pContainer->setPosition(0, 0);
    for (int k = 1; k <= m_nPages; ++k) {
        engine::Ref<engine::Sprite> page =
            engine::Sprite::create("checkpoint_background" + std::to_string(k) + ".jpg");
        engine::Ref<QZ_MenuItemImage> gold = QZ_MenuItemImage::create(
            "gold.png", "gold_on.png", [this](engine::Node* sender) { freeIconCallback(sender); });
        if (!page || !gold) return false;
        page->setAnchorPoint({0, 0});
        page->setPosition(0, static_cast<float>(k - 1) * map::kPageHeight);
        // The icon's menu is a child of the page, so this position is measured from the page's
        // corner, not the map's.
        gold->setPosition(map::goldIconPosition(k));
        engine::Ref<engine::Menu> menu = engine::Menu::create({gold});
        menu->setPosition(0, 0);
        page->addChild(menu);
        m_pContainer->addChild(page, 0, kFirstPageTag + k);
    }
    engine::Ref<engine::Sprite> sky = engine::Sprite::create("checkpoint_background8.jpg");
    engine::Ref<engine::Sprite> badge = engine::Sprite::create("checkpoint_background_update.png");
    if (!sky || !badge) return false;
    // The sky starts where the last page in sight ends, to fill what shows when the map is pulled
    // past its top.
    sky->setAnchorPoint({0, 0});
    sky->setPosition(0, contentHeight());
    m_pContainer->addChild(sky);
    // The badge belongs to the road's last page, which a short pack's map does not reach.
    engine::Node* last = m_pContainer->getChildByTag(kFirstPageTag + map::kPageCount);
    if (!last) return true;
    const engine::Size page = last->getContentSize();
    badge->setPosition(page.width / 1.1f, page.height / 1.02f);
    badge->runAction(engine::RepeatForever::create(engine::RotateBy::create(1, 360)));
    last->addChild(badge);
    return true;
}

void MainMenuLayer::initScrollView() {
    const engine::Size view{map::kPageWidth, map::kPageHeight};
    m_pScrollView = engine::ScrollView::create(view, m_pContainer);
    m_pScrollView->setContentSize({map::kPageWidth, contentHeight()});
    // A drag or the wheel past the top comes to rest at the map's own bound, the strip of sky
    // above the last page in sight, rather than springing back to the page's top edge.
    const float window = engine::Director::instance().getWinSize().height;
    // The view's height less the content's is the offset at which the last page's top edge meets
    // the view's top. The map's own bound lies lower; the difference is the extra room allowed. If
    // the edge is at -6000 and the bound at -6050, the room is 50.
    m_pScrollView->setRoomPastContent(
        {0, view.height - contentHeight() - map::lowestOffset(window, m_nPages)});
    m_pScrollView->setDirection(engine::ScrollDirection::Vertical);
    m_pScrollView->setTouchEnabled(true);
    m_pScrollView->setDelegate(this);
    m_pScrollView->setTouchPriority(engine::kMenuTouchPriority);
    // A locked level's button takes no taps; the tap reaches the map, which says why.
    m_pScrollView->setTapHandler([this](engine::Vec2 point) { tellLockedLevel(point); });
    m_pScrollView->setPosition(0, 0);
    addChild(m_pScrollView);
    record::PlayerRecord& rec = record::record();
    // Puts the map back where saveScrollViewPoint left it, at once and before the marker is built,
    // since the marker's scroll step is taken from the current offset.
    m_pScrollView->setContentOffset({rec.get(record::kScrollVieX), rec.get(record::kScrollVieY)},
                                    false);
}

// Gives each level a button, a lock and a number at one spot on the path. A missing picture ends
// the loop early without failing the map, so later levels may have no button and levelItem can
// return null.
void MainMenuLayer::levelButton() {
    m_pLevelMenu = engine::Menu::create();
    m_pLevelMenu->setPosition(0, 0);
    m_pContainer->addChild(m_pLevelMenu, kButtonDepth, kLevelMenuTag);
    record::PlayerRecord& rec = record::record();
    for (int i = 0; i < m_nLevelCount; ++i) {
        // A damaged record's star count still shows one of the four button pictures.
        const int stars = std::clamp(rec.get(record::levelHightStarKey(i + 1)), 0, kHighestStars);
        engine::Ref<QZ_MenuItemImage> button =
            QZ_MenuItemImage::create(starPicture(stars, ""), starPicture(stars, "_on"),
                                     [this](engine::Node* sender) { buttonCall(sender); });
        // A sprite batch draws its children from a single texture, so each lock is made from the
        // batch's own.
        engine::Ref<engine::Sprite> lock =
            engine::Sprite::createWithTexture(engine::Ref(m_pLockBatch->getTexture()));
        engine::Ref<engine::LabelAtlas> number = engine::LabelAtlas::create(
            std::to_string(i + 1), "checkpoint_top_digital.png", 20, 40, '0');
        if (!button || !lock || !number) return;
        const engine::Vec2 at = map::levelPosition(i);
        button->setPosition(at);
        // The tag is the index from 0, while the number shown and the star key use i + 1.
        // buttonCall reads this tag back as the level tapped.
        m_pLevelMenu->addChild(button, 0, i);
        lock->setPosition(at);
        m_pLockBatch->addChild(lock, 0, i);
        number->setAnchorPoint({0.5f, 0.5f});
        number->setPosition(at.x, at.y + kNumberRise);
        // At 20 a digit, "57" is 40 wide and keeps scale 1; "104" is 60 wide and shrinks to 46 /
        // 60, about 0.77.
        number->setScale(std::min(1.0f, kNumberRoom / number->getContentSize().width));
        m_pContainer->addChild(number, kOverlayDepth);
        // A passed level loses its lock. A locked one keeps it, hides its number and refuses taps.
        // The frontier can be tapped from the start, but its lock stays until the marker has
        // arrived.
        switch (map::levelState(i, m_nFrontier)) {
            case map::LevelState::Passed:
                lock->setVisible(false);
                break;
            case map::LevelState::Locked:
                button->setEnabled(false);
                number->setVisible(false);
                break;
            case map::LevelState::Frontier:
                // Without its marker the frontier cannot be reached: the levels after it get
                // no button.
                if (!buildMarker(at)) return;
                // Kept so that ationCallback can pulse the number with the button; they are
                // separate nodes in the container.
                m_pFrontierNumber = number;
                break;
        }
    }
}

// No road end, or no picture for it, just leaves the flag out; the map opens all the same.
void MainMenuLayer::plantRoadEnd() {
    const std::optional<engine::Vec2> at = map::roadEndPosition(m_nLevelCount);
    if (!at) return;
    engine::Ref<engine::Sprite> flag = engine::Sprite::create(kRoadEndPicture);
    if (!flag) return;
    // Planted by its pole's foot.
    flag->setAnchorPoint({0.25f, 0.08f});
    flag->setPosition(*at);
    m_pContainer->addChild(flag, kOverlayDepth, kRoadEndTag);
}

// Assembles the marker, starts it walking from where the last one was headed, and scrolls the map
// along. All three pictures are checked before guidLastPoint is touched, so a failure leaves the
// starting point as it was.
bool MainMenuLayer::buildMarker(engine::Vec2 button) {
    engine::Ref<engine::Sprite> left = engine::Sprite::create("wing03.png");
    engine::Ref<engine::Sprite> right = engine::Sprite::create("wing04.png");
    engine::Ref<engine::Sprite> body = engine::Sprite::create("masonry00.png");
    if (!left || !right || !body) return false;
    engine::Ref<engine::Node> marker = engine::Node::create();
    marker->setAnchorPoint({0.5f, 0.5f});
    // The old point must be read before it is overwritten below; the other way round the marker
    // would start on its target and never be seen to walk. For a button at (200, 300) the target
    // is (195, 355).
    marker->setPosition(guidLastPoint);
    const engine::Vec2 target{button.x + kMarkerOffset.x, button.y + kMarkerOffset.y};
    guidLastPoint = target;
    m_pContainer->addChild(marker, kMarkerDepth, kMarkerTag);

    // Each wing turns about its lower inner corner, in mirror image: the left swings from 10 to
    // -50 degrees, the right from -10 to 50.
    left->setAnchorPoint({1, 0});
    left->setRotation(10);
    left->setPosition(-30, 50);
    left->runAction(rocking(-60));
    marker->addChild(left);
    right->setAnchorPoint({0, 0});
    right->setRotation(-10);
    right->setPosition(30, 50);
    right->runAction(rocking(60));
    marker->addChild(right);
    body->setAnchorPoint({0.5f, 0});
    body->setPosition(0, 0);
    // Without the animation the body stands still, and the marker still walks and opens the level.
    if (engine::Ref<engine::Animate> flap =
            QZ_AnimationManage::shareManage()->spriteAnimate("", "masonry0", 5, 104, 104, 0.3f)) {
        body->runAction(engine::RepeatForever::create(flap));
    }
    marker->addChild(body);

    // Lowering the offset brings higher parts of the map into view. The glide takes 0.2 seconds,
    // so it is over before the 0.5 second walk.
    if (const float step = map::frontierScrollStep(m_nFrontier); step != 0) {
        const engine::Vec2 offset = m_pScrollView->getContentOffset();
        m_pScrollView->setContentOffsetInDuration({0, offset.y - step}, kScrollStepSeconds);
    }
    marker->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kWalkSeconds, target), engine::DelayTime::create(kRestSeconds),
         engine::CallFunc::create([this] { ationCallback(); })}));
    return true;
}

// Runs from the marker's own action, so the marker is there to be found and already stands on its
// target. Opens the frontier to the eye: the lock goes, and the button and number start to pulse.
void MainMenuLayer::ationCallback() {
    engine::Node* marker = m_pContainer->getChildByTag(kMarkerTag);
    const engine::Vec2 target = marker->getPosition();
    // Both moves go to fixed points, 10 above the target and back to it, so the marker does not
    // drift however long it bobs.
    marker->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::MoveTo::create(kBobSeconds, {target.x, target.y + kBobHeight}),
         engine::MoveTo::create(kBobSeconds, target)})));
    if (engine::Node* lock = lockOverlay(m_nFrontier)) lock->setVisible(false);
    if (engine::Node* button = levelItem(m_nFrontier)) pulse(*button);
    if (m_pFrontierNumber) pulse(*m_pFrontierNumber);
    scheduleOnce(&MainMenuLayer::callItemLater, kCallItemDelay);
}

void MainMenuLayer::pulse(engine::Node& node) {
    // The pulse is relative to the node's present scale, because a three-digit number has been
    // shrunk: 0.77 swells to about 0.83 and returns to 0.77, not to 1.
    const float base = node.getScale();
    engine::Ref<engine::RepeatForever> pulse = engine::RepeatForever::create(
        engine::Sequence::create({engine::ScaleTo::create(kPulseHalfSeconds, base * kPulseScale),
                                  engine::ScaleTo::create(kPulseHalfSeconds, base)}));
    pulse->setTag(kFrontierPulseTag);
    node.runAction(pulse);
}

void MainMenuLayer::callItemLater(float) {
    callItem();
}

void MainMenuLayer::callItem() {
    // Activating the button takes the same path as a tap. takeAutomaticTap has by then marked the
    // tap as taken, so the call to it inside buttonCall does nothing and cannot spend a second
    // flag.
    if (takeAutomaticTap()) levelItem(m_nFrontier)->activate();
}

bool MainMenuLayer::takeAutomaticTap() {
    // With every level passed there is no frontier to tap, and the flags stay for a later map.
    if (m_bTapTaken || !levelItem(m_nFrontier)) return false;
    // Set before the flags are read, so a call that finds neither also uses up this map's one
    // chance.
    m_bTapTaken = true;
    record::PlayerRecord& rec = record::record();
    // curLevel is still the level last chosen: after clearing index 4 the frontier is 5, and 5 > 4
    // lets the tap through. If both flags are set, this one is spent and the retry flag stays in
    // the record.
    if (m_nFrontier > curLevel && rec.get(record::kIsNewpassLevel)) {
        rec.set(record::kIsNewpassLevel, false);
        return true;
    }
    if (rec.get(record::kIsRetry)) {
        rec.set(record::kIsRetry, false);
        return true;
    }
    return false;
}

// initScrollView reads these two values when the next map is built; the flush writes them out
// before play begins.
void MainMenuLayer::saveScrollViewPoint() {
    const engine::Vec2 offset = m_pScrollView->getContentOffset();
    record::PlayerRecord& rec = record::record();
    rec.set(record::kScrollVieX, offset.x);
    rec.set(record::kScrollVieY, offset.y);
    rec.flush();
}

void MainMenuLayer::buttonCall(engine::Node* sender) {
    // A tap of the player's before the automatic one takes its place: one dialog, for the level
    // tapped, and the flag that asked for the automatic tap is spent as that tap would spend it.
    takeAutomaticTap();
    saveScrollViewPoint();
    // Must follow takeAutomaticTap, which compares the frontier with the previous curLevel. Set
    // first, a tap on frontier 5 would make the test 5 > 5 and leave the first-clear flag unspent.
    curLevel = sender->getTag();
    if (engine::Ref<engine::Sprite> flash = engine::Sprite::create("with_light.png")) {
        // The level menu sits at 0, 0 in the container, so the button's position can be used there
        // unchanged.
        flash->setPosition(sender->getPosition());
        flash->setScale(0);
        m_pContainer->addChild(flash, kButtonDepth);
        // It stays in the tree once faded, as it always has: each tap adds one.
        flash->runAction(engine::Spawn::create(
            {engine::ScaleTo::create(kFlashSeconds, 1), engine::FadeOut::create(kFlashSeconds)}));
    }
    // Only looks at the count to choose the dialog; no life is spent here.
    const bool hasLife = record::record().get(record::kLifeCount) > 0;
    ui::dialogs().open(hasLife ? ui::Dialog::PreLevel : ui::Dialog::NoMoreLives, *this,
                       kDialogDepth);
}

// Tests the point against each locked button's rectangle, edges included, and stops at the first
// hit. A tap anywhere else says nothing. For index 12, level 13, the words are "Unlocks after
// level 12".
void MainMenuLayer::tellLockedLevel(engine::Vec2 point) {
    for (int i = 0; i < m_nLevelCount; ++i) {
        if (map::levelState(i, m_nFrontier) != map::LevelState::Locked) continue;
        const QZ_MenuItemImage* button = levelItem(i);
        // Buttons are built in order, so one missing means there are none after it.
        if (!button) return;
        const engine::Size size = button->getContentSize();
        // Both corners are converted at the time of the tap, so the test follows the map's current
        // scroll.
        const engine::Vec2 low = button->convertToWorldSpace({0, 0});
        const engine::Vec2 high = button->convertToWorldSpace({size.width, size.height});
        if (point.x < low.x || point.x > high.x || point.y < low.y || point.y > high.y) continue;
        // Level i + 1 opens once level i is passed.
        notice::showWords(*this, "Unlocks after level " + std::to_string(i));
        return;
    }
}

void MainMenuLayer::freeIconCallback(engine::Node*) {
    engine::log("free sdk interface");
    // The host is asked first whether it serves the call; where it does not, the gold dialog opens
    // instead.
    if (QZ_JniManage::sharedManage()->serves("getIconFree")) {
        QZ_JniManage::sharedManage()->getStaticMethod(QZ_JniManage::kHostClass, "getIconFree");
        return;
    }
    // The desktop has no offer wall: the gold dialog gives its own gift.
    ui::dialogs().open(ui::Dialog::Gold, *this, kDialogDepth);
}

void MainMenuLayer::keyBackClicked() {
    // A title screen that opens takes over from here; the game ends only when the change is
    // refused.
    if (ui::goTo(ui::Screen::Title)) return;
    engine::log("map: no title screen to go back to, the game ends");
    engine::Director::instance().end();
}

QZ_MenuItemImage* MainMenuLayer::focusStart() const {
    // With 110 levels all passed the frontier is 110, and the last button, index 109, is used
    // instead.
    return levelItem(std::min(m_nFrontier, m_nLevelCount - 1));
}

void MainMenuLayer::onEnter() {
    engine::Layer::onEnter();
    m_focus.focusOn(focusStart());
}

// Hands the level buttons, in path order, to the focus helper. A key it does not take returns
// false and leaves the map where it is.
bool MainMenuLayer::onKey(const engine::KeyEvent& event) {
    std::vector<engine::MenuItem*> path;
    for (int i = 0; i < m_nLevelCount; ++i) path.push_back(levelItem(i));
    if (!m_focus.onKey(path, event, focusStart())) return false;
    // Scrolls on the press only; the release of the same key must not move the map again.
    if (engine::MenuItem* focused = m_focus.focused(); focused && event.down) {
        // At once, not in a glide: a press right after the move must find the button where it
        // shows.
        const std::optional<float> y =
            map::offsetShowing(focused->getPositionY(), m_pScrollView->getContentOffset().y,
                               engine::Director::instance().getWinSize().height);
        if (y) m_pScrollView->setContentOffset({m_pScrollView->getContentOffset().x, *y}, false);
    }
    return true;
}

// Holds the map within its bounds whatever moved it. No correction means the offset is fine and
// stays untouched; otherwise it is set at once, without a glide.
void MainMenuLayer::scrollViewDidScroll(engine::ScrollView* view) {
    const std::optional<engine::Vec2> corrected =
        map::scrollCorrection(view->getContentOffset(), view->getContentSize().width,
                              engine::Director::instance().getWinSize().height, m_nPages);
    if (corrected) view->setContentOffset(*corrected, false);
}

// Null when the menu is not built yet, when the index is past the last level, or when building
// stopped early. Callers that may meet these cases must check.
QZ_MenuItemImage* MainMenuLayer::levelItem(int index) const {
    return dynamic_cast<QZ_MenuItemImage*>(m_pLevelMenu ? m_pLevelMenu->getChildByTag(index)
                                                        : nullptr);
}

engine::Node* MainMenuLayer::lockOverlay(int index) const {
    return m_pLockBatch ? m_pLockBatch->getChildByTag(index) : nullptr;
}
