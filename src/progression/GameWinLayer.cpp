// The level-complete dialog.
#include "progression/GameWinLayer.h"

#include <utility>

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/media/AudioEngine.h"
#include "engine/media/ParticleSystem.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/IntervalActions.h"
#include "host/QZ_JniManage.h"
#include "play/scene/GameGlobals.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "ui/LevelSet.h"
#include "ui/PlayOrigin.h"
#include "ui/ScreenChange.h"
#include "ui/ScreenRegistry.h"

namespace {

// Runs the win dialog as two strands that start from init and share m_banked, the result of the
// banking. update counts the score label up and ends in rollUpDone, which stops the updates;
// afterPopIn leads through setStarVisible to starExploding, which reschedules itself until the
// earned stars are out. init has an order to keep: the game's globals are copied first, then the
// old best score is read for its label, and only then is the win banked. Level indexes here are
// 0-based, while record keys, star thresholds and screen changes take the index plus one.
constexpr int kRollUpStep = 5;
constexpr int kRecordsDepth = 10;
constexpr float kStarInterval = 1.0f;
// Where each star slot sits, measured from the box's top right corner.
constexpr engine::Vec2 kStarSlots[3] = {{530, 92}, {355, 80}, {180, 92}};

engine::Ref<engine::LabelAtlas> scoreDigits(int value) {
    return engine::LabelAtlas::create(std::to_string(value), "through_digital.png", 35, 50, '0');
}

void host(const char* method) {
    QZ_JniManage::sharedManage()->getStaticMethod(QZ_JniManage::kHostClass, method);
}

}  // namespace

engine::Ref<GameWinLayer> GameWinLayer::create() {
    auto dialog = engine::makeRef<GameWinLayer>();
    if (!dialog->init()) return nullptr;
    return dialog;
}

GameWinLayer::GameWinLayer() : ui::DialogFrame(ui::looks::kGameWin) {}

bool GameWinLayer::init() {
    if (!initFrame()) return false;
    const engine::Size win = engine::Director::instance().getWinSize();
    // The glow turns behind the box: the box is lifted over it.
    m_pLight = engine::Sprite::create("pop_up_box_light.png");
    if (m_pLight) {
        m_pLight->setPosition(win.width / 2, win.height / 1.4f);
        m_pLight->setScale(0);
        m_pLight->setOpacity(0);
        addChild(m_pLight);
        reorderChild(box(), 1);
    }
    // The leading :: picks the game's global score; without it the member would be assigned to
    // itself.
    m_nScore = ::m_nScore;
    m_nNuts = m_nNutCount;
    m_nLevel = curLevel;
    // The roll-up covers at most the last 1000 points, so a big score takes no more than 200
    // updates of 5: 4200 starts at 3200, while 640 starts at 0.
    m_nShownScore = m_nScore > 999 ? m_nScore - 1000 : 0;
    addButtons();
    addStar();
    addTexts();
    popIn();
    if (m_pLight) {
        m_pLight->runAction(engine::Spawn::create(
            {engine::FadeIn::create(0.6f),
             engine::Sequence::create(
                 {engine::ScaleTo::create(0.5f, 1.2f), engine::ScaleTo::create(0.1f, 1.0f)})}));
        m_pLight->runAction(engine::RepeatForever::create(engine::RotateBy::create(3, 360)));
    }
    // Taking the tally empties the global, so one attempt cannot be added to the records twice. A
    // trial's tally is simply dropped.
    const AttemptTally tally = std::exchange(attemptTally, {});
    // Must follow addTexts, which reads the best score from the record: banked earlier, a new best
    // would be shown as the score to beat.
    m_banked = ui::inTrial() ? results::trialWin(m_nLevel, m_nScore)
                             : results::bankWin(m_nLevel, m_nScore, m_nNuts, tally);
    scheduleUpdate();
    return true;
}

// Null when there is no menu or no menu item under the tag, since dynamic_cast passes a null
// through.
engine::MenuItem* GameWinLayer::leadingButton() const {
    return dynamic_cast<engine::MenuItem*>(menu() ? menu()->getChildByTag(kNextTag) : nullptr);
}

bool GameWinLayer::addButtons() {
    const engine::Size s = box()->getContentSize();
    const float y = s.height / 6.8f;
    return addButton("through_button_re.png", "through_button_re_on.png", {s.width / 3.2f, y},
                     kRetryTag, [this](engine::Node* n) { restartCallback(n); }) &&
           addButton("button_ranking.png", "button_ranking_on.png", {s.width / 2.05f, y},
                     kRankingTag, [this](engine::Node* n) { homeCallback(n); }) &&
           addButton("through_button_next.png", "through_button_next_on.png", {s.width / 1.5f, y},
                     kNextTag, [this](engine::Node* n) { nextCallback(n); });
}

void GameWinLayer::addStar() {
    const engine::Size s = box()->getContentSize();
    for (int i = 1; i <= 3; ++i) {
        // The larger the x offset, the further left the slot, so the first one (530) is the
        // leftmost.
        const engine::Vec2 at{s.width - kStarSlots[i - 1].x, s.height - kStarSlots[i - 1].y};
        const std::string n = std::to_string(i);
        engine::Ref<engine::Sprite> slot = engine::Sprite::create("through_stars0" + n + "_on.png");
        engine::Ref<engine::Sprite> star = engine::Sprite::create("through_stars0" + n + ".png");
        if (slot) {
            slot->setPosition(at);
            box()->addChild(slot);
        }
        if (star) {
            star->setPosition(at);
            star->setVisible(false);
            // The tags 0 to 2 are how starExploding finds the hidden stars again, in the order
            // they appear.
            box()->addChild(star, 0, i - 1);
        }
    }
}

bool GameWinLayer::addTexts() {
    const engine::Size s = box()->getContentSize();
    addPicture("through_text_score.png", {s.width / 2, s.height / 1.6f});
    addPicture("through_text_best_score.png", {s.width / 2, s.height / 2.6f});
    m_pScoreLabel = scoreDigits(0);
    // The best score shown is the one the player had to beat, for the dialog's whole life.
    m_pBestLabel = scoreDigits(record::record().get(record::levelHightScoreKey(m_nLevel + 1)));
    if (!m_pScoreLabel || !m_pBestLabel) return false;
    m_pScoreLabel->setAnchorPoint({0.5f, 0.5f});
    m_pScoreLabel->setPosition(s.width / 2, s.height / 2);
    box()->addChild(m_pScoreLabel);
    m_pBestLabel->setAnchorPoint({0.5f, 0.5f});
    m_pBestLabel->setPosition(s.width / 2, s.height / 3.4f);
    box()->addChild(m_pBestLabel);
    // Between the stars and the score: Next leads to the pack's end, not to another level.
    if (ui::levelSet().pack && ui::levelSet().isLast(m_nLevel) && !ui::inTrial()) {
        m_pLastLevelWords = addText(kLastLevelWords, {s.width / 2, s.height / 1.32f}, 34);
    }
    return true;
}

void GameWinLayer::update(float) {
    if (m_nShownScore < m_nScore) {
        // min keeps the last step from passing the score: at 999 the count goes from 995 to 999,
        // not 1000. rollUpDone then runs on the following update.
        m_nShownScore = std::min(m_nShownScore + kRollUpStep, m_nScore);
        if (m_pScoreLabel) m_pScoreLabel->setString(std::to_string(m_nShownScore));
        return;
    }
    rollUpDone();
}

void GameWinLayer::rollUpDone() {
    if (m_pScoreLabel) m_pScoreLabel->setString(std::to_string(m_nShownScore));
    // Strictly greater, so equalling the old best gives no pulse. A trial fills previousBestScore
    // too and can pulse.
    if (m_nScore > m_banked.previousBestScore && m_pScoreLabel) {
        m_pScoreLabel->runAction(engine::Sequence::create(
            {engine::ScaleTo::create(0.2f, 1.5f), engine::ScaleTo::create(0.1f, 1.0f)}));
    }
    host("ShowInterstitialPass");
    // Otherwise every later update would come back here and call the host again.
    unscheduleUpdate();
}

void GameWinLayer::afterPopIn() {
    toStarVisible();
}

void GameWinLayer::toStarVisible() {
    setStarVisible(m_nScore);
}

void GameWinLayer::setStarVisible(int score) {
    // The stars and the total were banked with the rest of the win; the leaderboards hear of a
    // new total once the box is in, as the stars start to show.
    m_nStars = results::starsFor(score, m_nLevel + 1);
    // Empty when the star total did not rise, and after a trial, so nothing is sent then.
    if (m_banked.raisedStarTotal) {
        QZ_JniManage::sharedManage()->getStaticMethodWithP(
            QZ_JniManage::kHostClass, "UpdateLeaderboards", *m_banked.raisedStarTotal);
    }
    starExploding();
}

void GameWinLayer::starExploding() {
    if (m_nStarsShown >= m_nStars) return;
    // m_nStarsShown is both the count so far and the tag of the next star.
    engine::Node* star = box()->getChildByTag(m_nStarsShown);
    if (star) {
        engine::AudioEngine::shared().playEffect("xingxing.mp3");
        star->setVisible(true);
        star->setOpacity(0);
        star->runAction(engine::Spawn::create(
            {engine::FadeIn::create(0.2f),
             engine::Sequence::create(
                 {engine::ScaleTo::create(0.1f, 1.1f), engine::ScaleTo::create(0.1f, 1.0f)})}));
        engine::Ref<engine::ParticleSystem> sparkle =
            engine::ParticleSystem::create("starExploding.plist");
        if (sparkle) {
            // The sparkle is a child of the star, so it is placed in the star's own space, at half
            // its size.
            const engine::Size s = star->getContentSize();
            sparkle->setPosition(s.width / 2, s.height / 2);
            sparkle->setPositionType(engine::ParticlePositionType::Grouped);
            star->addChild(sparkle);
        }
    }
    // Counted even when the star's picture was missing, or the same tag would be tried for ever.
    // With two stars earned the calls come at 0, 1 and 2 s, and the third stops at the check on
    // top.
    ++m_nStarsShown;
    scheduleOnce([this](float) { starExploding(); }, kStarInterval, "starExploding");
}

void GameWinLayer::restartCallback(engine::Node*) {
    // A win spends nothing, and the retry asks for no life.
    engine::Ref<engine::Node> keep = this;
    if (ui::goTo(ui::Screen::Game, curLevel + 1)) removeFromParent();
}

// Answers the ranking button, despite the name.
void GameWinLayer::homeCallback(engine::Node*) {
    if (QZ_JniManage::sharedManage()->serves("ShowLeaderboards")) {
        host("ShowLeaderboards");
        return;
    }
    // The desktop's own records, over this dialog; closing them comes back here.
    ui::dialogs().open(ui::Dialog::Records, *this, kRecordsDepth);
}

void GameWinLayer::nextCallback(engine::Node*) {
    engine::Ref<engine::Node> keep = this;
    if (ui::inTrial()) {
        if (ui::backToEditor(m_nLevel + 1)) removeFromParent();
        return;
    }
    // A pack ends after its last level, whichever time it is won: never on into the game's own.
    if (ui::levelSet().pack && ui::levelSet().isLast(m_nLevel)) {
        if (ui::goTo(ui::Screen::PackComplete)) removeFromParent();
        return;
    }
    record::PlayerRecord& rec = record::record();
    // A first clear of index 6 leaves passLevel at 7, which equals curLevel + 1, with the
    // new-level flag set. Replaying index 3 compares 7 with 4 and goes to the map.
    const bool newFrontier =
        rec.get(record::kPassLevel) == curLevel + 1 && rec.get(record::kIsNewpassLevel);
    if (newFrontier) engine::log("awaid");
    if (ui::goTo(newFrontier ? ui::Screen::TreasureBox : ui::Screen::LevelMap)) {
        removeFromParent();
    }
}
