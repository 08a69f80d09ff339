// The lives bar.
#include "progression/GameLifeUi.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Director.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItemImage.h"
#include "progression/LifeRecord.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "ui/QZ_MenuItemImage.h"
#include "ui/ScreenRegistry.h"

namespace {

constexpr int kBuyDepth = 5;
// The buy-lives dialog is the bar's own child, above everything of the bar.
constexpr int kBuyLifeDialogDepth = 10;

// The countdown is four labels of one digit, each with its own anchor and position.
engine::Ref<engine::LabelAtlas> digit(int value) {
    return engine::LabelAtlas::create(std::to_string(value), "checkpoint_top_digital.png", 20, 40,
                                      '0');
}

// The labels also serve as storage: the remaining time and the shown life count are read back from
// their text.
int labelValue(const engine::LabelAtlas& label) {
    return std::atoi(label.getString().c_str());
}

}  // namespace

engine::Ref<GameLifeUi> GameLifeUi::create() {
    auto bar = engine::makeRef<GameLifeUi>();
    if (!bar->init()) return nullptr;
    return bar;
}

// Lives are caught up first because build prints the resulting count and starting time. The tick
// is scheduled only once all the labels it writes to exist.
bool GameLifeUi::init() {
    catchUpLives();
    if (!build()) return false;
    schedule(&GameLifeUi::gameLifeUdate, kTickInterval);
    record::PlayerRecord& rec = record::record();
    if (m_nLives <= 4) {
        setTimeVisble(true);
        m_bTimerShown = true;
        rec.set(record::kIsShowTime, true);
    }
    // With full lives the stored flag decides what the first tick does: if it is still set,
    // fullHandling runs once and clears it; if not, build has already shown the full sign.
    m_bTimerShown = rec.get(record::kIsShowTime);
    return true;
}

// Elapsed time since the stored reference. A reference ahead of the clock gives 0, not a negative
// time.
int GameLifeUi::getGameTime() const {
    const engine::LocalTime now = engine::Clock::localTime();
    const engine::LocalTime reference = lives::storedReference();
    if (lives::isAhead(reference, now)) return 0;
    return lives::gameTimeSeconds(reference, now);
}

void GameLifeUi::saveGameTime() {
    lives::saveGameTime();
}

void GameLifeUi::catchUpLives() {
    record::PlayerRecord& rec = record::record();
    // The lives, the reference and the cleared hand-over are written together; if just some of
    // them were kept, the same periods could be credited twice.
    rec.transaction([&] {
        const engine::LocalTime now = engine::Clock::localTime();
        // A clock turned back behind the reference would count negative time and take lives
        // away; it counts as no time, and the next life is a whole period from now.
        const bool ahead = lives::isAhead(lives::storedReference(), now);
        // The elapsed time has to be taken before the reference is moved, as it is measured from
        // the old one.
        const lives::CatchUp c = lives::catchUp(rec.get(record::kLifeCount), getGameTime());
        if (c.moveReference || ahead) lives::storeReference(now);
        rec.set(record::kLifeCount, c.lives);
        // This catch-up counted every period from the reference, the ones spent in the
        // background included; the hand-over must not credit them a second time.
        rec.set(record::kPauseLife, 0);
        rec.set(record::kPauseTimeRemain, 0);
        m_nStartMinutes = c.startMinutes;
        m_nStartSeconds = c.startSeconds;
    });
    // Read back after the transaction, so the bar shows what the record really holds.
    m_nLives = rec.get(record::kLifeCount);
}

bool GameLifeUi::build() {
    const engine::Size win = engine::Director::instance().getWinSize();
    // The background is itself a button, so a press on it opens the same dialog as the plus.
    engine::Ref<engine::MenuItemImage> background = engine::MenuItemImage::create(
        "checkpoint_top_background.png", "", [this](engine::Node* s) { buyButtonCallback(s); });
    if (!background) return false;
    background->setPosition(win.width / 4.5f, win.height / 1.05f);
    engine::Ref<engine::Menu> menu = engine::Menu::create({background});
    menu->setPosition(0, 0);
    addChild(menu);
    const engine::Size s = background->getContentSize();

    m_pIcon = engine::Sprite::create("checkpoint_top_icon02.png");
    engine::Ref<QZ_MenuItemImage> plus =
        QZ_MenuItemImage::create("checkpoint_top_button01.png", "checkpoint_top_button01_on.png",
                                 [this](engine::Node* sender) { buyButtonCallback(sender); });
    m_pLifeLabel = engine::LabelAtlas::create(std::to_string(m_nLives),
                                              "checkpoint_top_life_digital.png", 30, 40, '0');
    // 12 minutes 5 seconds become the digits 1, 2, 0, 5; each label holds one digit, so the
    // minutes must stay below 100.
    const int minutes = m_nStartMinutes, seconds = m_nStartSeconds;
    m_pDigits[0] = digit(minutes / 10);
    m_pDigits[1] = digit(minutes % 10);
    m_pDigits[2] = digit(seconds / 10);
    m_pDigits[3] = digit(seconds % 10);
    m_pColon = engine::LabelAtlas::create(":", "checkpoint_top_digital.png", 20, 40, '0');
    m_pFull = engine::Sprite::create("checkpoint_top_digital2.png");
    if (!m_pIcon || !plus || !m_pLifeLabel || !m_pColon || !m_pFull ||
        std::any_of(std::begin(m_pDigits), std::end(m_pDigits), [](auto& d) { return !d; })) {
        return false;
    }

    m_pIcon->setPosition(s.width / 6.5f, s.height / 2);
    background->addChild(m_pIcon);
    plus->setPosition(s.width / 1.1f, s.height / 2);
    engine::Ref<engine::Menu> plusMenu = engine::Menu::create({plus});
    plusMenu->setPosition(0, 0);
    background->addChild(plusMenu);
    m_pLifeLabel->setAnchorPoint({0.5f, 0.5f});
    m_pLifeLabel->setPosition(s.width / 7, s.height / 2);
    background->addChild(m_pLifeLabel);
    // Seconds from their left edge, minutes from their right edge, the colon between them.
    const float digitY = s.height / 1.9f;
    // In the order of m_pDigits: tens and units of the minutes, then tens and units of the
    // seconds.
    const struct {
        float x;
        float anchorX;
    } places[4] = {
        {s.width / 2.1f, 1}, {s.width / 1.85f, 1}, {s.width / 1.65f, 0}, {s.width / 1.5f, 0}};
    for (int i : {2, 3}) {
        m_pDigits[i]->setAnchorPoint({places[i].anchorX, 0.5f});
        m_pDigits[i]->setPosition(places[i].x, digitY);
        background->addChild(m_pDigits[i]);
    }
    m_pColon->setAnchorPoint({0.5f, 0.5f});
    m_pColon->setPosition(s.width / 1.75f, s.height / 2);
    background->addChild(m_pColon);
    for (int i : {0, 1}) {
        m_pDigits[i]->setAnchorPoint({places[i].anchorX, 0.5f});
        m_pDigits[i]->setPosition(places[i].x, digitY);
        background->addChild(m_pDigits[i]);
    }
    // The countdown starts hidden; init shows it when fewer than five lives are left.
    setTimeVisble(false);
    m_pFull->setPosition(s.width / 1.75f, s.height / 2);
    m_pFull->setVisible(m_nLives > 4);
    background->addChild(m_pFull);
    return true;
}

void GameLifeUi::setTimeVisble(bool visible) {
    for (auto& d : m_pDigits) d->setVisible(visible);
    m_pColon->setVisible(visible);
}

lives::Digits GameLifeUi::countdownDigits() const {
    lives::Digits digits{};
    for (int i = 0; i < 4; ++i) digits[i] = labelValue(*m_pDigits[i]);
    return digits;
}

void GameLifeUi::writeDigits(const lives::Digits& digits) {
    for (int i = 0; i < 4; ++i) m_pDigits[i]->setString(std::to_string(digits[i]));
}

// Takes what was counted while the game was away and clears it, so it is used once. Whole periods
// become lives here; the remainder is returned for the caller to take off the countdown.
int GameLifeUi::takeHandOver() {
    record::PlayerRecord& rec = record::record();
    int away = 0;
    rec.transaction([&] {
        const int periods = rec.get(record::kPauseLife);
        away = rec.get(record::kPauseTimeRemain);
        // Leaves only the transaction's function; with nothing handed over, the record is not
        // written and 0 is returned.
        if (periods == 0 && away == 0) return;
        const lives::AwayCredit credit = lives::awayCredit(rec.get(record::kLifeCount), periods);
        if (credit.lives > 0) {
            rec.set(record::kLifeCount, rec.get(record::kLifeCount) + credit.lives);
            // The reference moves together with the credited lives, otherwise the next catch-up
            // would count the same periods again.
            lives::storeReference(
                credit.referenceToNow
                    ? engine::Clock::localTime()
                    : lives::addMinutes(lives::storedReference(), credit.referenceMinutes));
        }
        rec.set(record::kPauseLife, 0);
        rec.set(record::kPauseTimeRemain, 0);
    });
    return away;
}

// One tick. The hand-over comes first because it can change the life count read next; then either
// the bar is full and the tick ends, or the countdown moves on and may grant a life.
void GameLifeUi::gameLifeUdate(float) {
    const int away = takeHandOver();
    record::PlayerRecord& rec = record::record();
    m_nLives = rec.get(record::kLifeCount);
    m_pLifeLabel->setString(std::to_string(m_nLives));
    // A count above the maximum has just been written to the label. Raising the flag makes
    // fullHandling run on this tick too and cut the shown number back to the maximum.
    if (m_nLives > lives::kMaxLives) m_bTimerShown = true;
    if (m_nLives >= lives::kMaxLives) {
        fullHandling();
        return;
    }
    m_pFull->setVisible(false);
    if (!m_bTimerShown) {
        setTimeVisble(true);
        m_bTimerShown = true;
        rec.set(record::kIsShowTime, true);
    }
    lives::Digits digits = countdownDigits();
    // The time away is taken off before this tick's own step, so both are in the digits when the
    // end of the period is checked.
    if (away != 0) lives::takeAway(digits, away);
    const bool wrapped = lives::countDown(digits);
    writeDigits(digits);
    if (wrapped) grantLife();
}

void GameLifeUi::grantLife() {
    // The label was set from the record earlier in this same tick, so it holds the current count.
    const int shown = labelValue(*m_pLifeLabel);
    if (shown > lives::kMaxLives - 1) return;
    record::PlayerRecord& rec = record::record();
    // The life and the start of the next period are one moment.
    rec.transaction([&] {
        rec.set(record::kLifeCount, shown + 1);
        lives::storeReference(engine::Clock::localTime());
    });
    m_pLifeLabel->setString(std::to_string(shown + 1));
    if (shown + 1 == lives::kMaxLives) {
        // The flag stays raised although the timer is hidden: the next tick's fullHandling needs
        // it to run once and store that the timer is off.
        m_bTimerShown = true;
        setTimeVisble(false);
        m_pFull->setVisible(true);
    }
}

void GameLifeUi::fullHandling() {
    // The flag lets this run once on reaching full lives instead of on each tick.
    if (!m_bTimerShown) return;
    record::PlayerRecord& rec = record::record();
    const int stored = rec.get(record::kLifeCount);
    m_pLifeLabel->setString(std::to_string(std::min(stored, lives::kMaxLives)));
    setTimeVisble(false);
    m_pFull->setVisible(true);
    m_bTimerShown = false;
    rec.set(record::kIsShowTime, false);
    engine::log("life is full %d, %d", m_nLives, stored);
}

void GameLifeUi::buyButtonCallback(engine::Node*) {
    // The dialog is a child of the bar, so it can cover the bar's neighbours only if the bar
    // itself is drawn above them.
    setLocalZOrder(kBuyDepth);
    ui::dialogs().open(ui::Dialog::BuyLives, *this, kBuyLifeDialogDepth);
}
