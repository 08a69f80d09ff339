// The pause dialog.
#include "shell/PauseLayer.h"

#include <utility>

#include "engine/core/Log.h"
#include "engine/core/NotificationCenter.h"
#include "engine/media/AudioEngine.h"
#include "engine/scene/CompositeActions.h"
#include "engine/scene/Director.h"
#include "engine/scene/InstantActions.h"
#include "engine/scene/IntervalActions.h"
#include "engine/scene/Menu.h"
#include "engine/scene/TextureCache.h"
#include "host/QZ_JniManage.h"
#include "play/scene/GameGlobals.h"
#include "progression/LevelResults.h"
#include "progression/LifeRecord.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "ui/KeyActions.h"
#include "ui/PlayOrigin.h"
#include "ui/QZ_MenuItemImage.h"
#include "ui/ScreenChange.h"
#include "ui/ScreenRegistry.h"

namespace {

// Seconds from one button's spring to the next. A spring lasts 0.5 s, so neighbouring springs
// overlap.
constexpr float kCascadeStep = 0.1f;
constexpr float kAdDelay = 1.0f;
constexpr float kQuitFade = 0.5f;
constexpr int kSwitchMenuDepth = 10;
constexpr float kSwitchRowY = 90;
constexpr float kSettingsInset = 110;
constexpr int kSettingsDepth = 10;
constexpr const char* kLifeCostPicture = "pause_life_cost.png";
constexpr float kLifeCostInset = 14;
const shell::SwitchPictures kSwitchPictures{"pause_button_music.png",
                                            "pause_button_music_close.png",
                                            "pause_button_voice.png",
                                            "pause_button_voice_close.png",
                                            {0, 0, 110, 109}};

// Five scalings of 0.1 s each, swinging less and less around full size. The last one must end on
// 1.0, or the button would keep a wrong size after the cascade.
engine::Ref<engine::FiniteTimeAction> spring() {
    return engine::Sequence::create(
        {engine::ScaleTo::create(0.1f, 0.8f), engine::ScaleTo::create(0.1f, 1.15f),
         engine::ScaleTo::create(0.1f, 0.9f), engine::ScaleTo::create(0.1f, 1.05f),
         engine::ScaleTo::create(0.1f, 1.0f)});
}

}  // namespace

// The caller gets a complete dialog or null: when init fails, the half-built one is dropped with
// its only reference.
engine::Ref<PauseLayer> PauseLayer::create() {
    auto dialog = engine::makeRef<PauseLayer>();
    if (!dialog->init()) return nullptr;
    return dialog;
}

PauseLayer::PauseLayer() : ui::DialogFrame(ui::looks::kPause) {}

bool PauseLayer::init() {
    engine::AudioEngine::shared().playEffect("showPlayer.mp3");
    if (!initFrame()) return false;
    const engine::Size s = box()->getContentSize();
    if (!addPicture("pause_title_pause.png", {s.width / 2, s.height / 1.15f})) return false;
    // Heights count up from the bottom of the box, so a larger divisor puts a button lower:
    // restart at about 0.63 of the height, resume at 0.47, quit at 0.30.
    const struct {
        const char* normal;
        const char* selected;
        float y;
        int tag;
        void (PauseLayer::*handler)(engine::Node*);
    } buttons[] = {
        {"pause_button_restart.png", "pause_button_restart_on.png", s.height / 1.6f, kRestartTag,
         &PauseLayer::restartCallback},
        {"pause_button_resume.png", "pause_button_resume_on.png", s.height / 2.15f, kResumeTag,
         &PauseLayer::resumeCallback},
        {"pause_button_quit.png", "pause_button_quit_on.png", s.height / 3.3f, kQuitTag,
         &PauseLayer::quitCallback},
    };
    for (const auto& b : buttons) {
        // Copied out of the row because the table is gone once init returns, while the button's
        // handler lives on.
        auto handler = b.handler;
        QZ_MenuItemImage* button =
            addButton(b.normal, b.selected, {s.width / 2, b.y}, b.tag,
                      [this, handler](engine::Node* sender) { (this->*handler)(sender); });
        if (!button) return false;
        // Resume is free and gets no badge.
        if (b.tag != kResumeTag && !addLifeCost(*button)) return false;
    }
    // Lives come back on the clock and can be bought over this dialog: the badges follow.
    showLifeCost();
    schedule([this](float) { showLifeCost(); }, "lifeCost");
    if (!setMusic()) return false;
    // The settings beside the switches, on the right of the box's lowest row.
    if (!addButton("navigation_button_settings.png", "navigation_button_settings_on.png",
                   {s.width - kSettingsInset, kSwitchRowY}, kSettingsTag,
                   [this](engine::Node* sender) { settingsCallback(sender); })) {
        return false;
    }
    // Drops from the top edge to its place; the cascade starts 0.5 s in.
    popIn();
    // The request dies with the dialog: resuming within the second makes none.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kAdDelay), engine::CallFunc::create([this] { showAD(); })}));
    return true;
}

bool PauseLayer::addLifeCost(engine::Node& button) {
    engine::Ref<engine::Sprite> cost = engine::Sprite::create(kLifeCostPicture);
    if (!cost) return false;
    // On the button's top right corner, half over its edge, as a badge.
    const engine::Size b = button.getContentSize();
    // Measured from the button's own bottom left corner: on a button 200 by 80 the badge stands at
    // (186, 66).
    cost->setPosition(b.width - kLifeCostInset, b.height - kLifeCostInset);
    button.addChild(cost, 1, kLifeCostTag);
    return true;
}

// Reads the record afresh at each call, so the answer can change while the dialog is open.
bool PauseLayer::costsALife() {
    return !ui::inTrial() && record::record().get(record::kLifeCount) > 0;
}

// Finds the badges by tag through the menu and skips whatever is missing. They are hidden and
// shown rather than removed and added, so a life gained while the dialog is open brings them back.
void PauseLayer::showLifeCost() {
    engine::Node* menu = box()->getChildByTag(kMenuTag);
    const bool shown = costsALife();
    for (int tag : {kRestartTag, kQuitTag}) {
        engine::Node* button = menu ? menu->getChildByTag(tag) : nullptr;
        engine::Node* cost = button ? button->getChildByTag(kLifeCostTag) : nullptr;
        if (cost) cost->setVisible(shown);
    }
}

// The switches come in two parts at the same points: m_switches holds the pictures, and
// transparent menu items over them take the touches. With a visible area 640 wide starting at 0,
// music stands at x 230 and effects at x 400.
bool PauseLayer::setMusic() {
    const engine::Vec2 origin = engine::Director::instance().getVisibleOrigin();
    const float mid = engine::Director::instance().getVisibleSize().width / 2 + origin.x;
    const engine::Vec2 musicAt{mid - 90, origin.y + kSwitchRowY};
    const engine::Vec2 soundAt{mid + 80, origin.y + kSwitchRowY};
    if (!m_switches.build(kSwitchPictures, musicAt, soundAt, *box())) return false;

    auto over = [](engine::Vec2 at, engine::MenuItem::Handler handler) {
        engine::Ref<QZ_MenuItemImage> item =
            QZ_MenuItemImage::create("transparent.png", "transparent.png", std::move(handler));
        if (item) item->setPosition(at);
        return item;
    };
    engine::Ref<QZ_MenuItemImage> music = over(musicAt, [this](auto* n) { menuMusic(n); });
    engine::Ref<QZ_MenuItemImage> sound = over(soundAt, [this](auto* n) { menuEffect(n); });
    if (!music || !sound) return false;
    engine::Ref<engine::Menu> menu = engine::Menu::create({music, sound});
    // With the menu at the box's origin, the items' positions mean the same as the pictures'.
    // Moving the menu would part the touch areas from the pictures.
    menu->setPosition(0, 0);
    box()->addChild(menu, kSwitchMenuDepth);
    return true;
}

void PauseLayer::onEnter() {
    ui::DialogFrame::onEnter();
    // A switch never touched shows "on" and leaves the volume alone.
    m_switches.followStored();
}

// The pause key is consumed in every form, but only its first press acts. Repeats from a key still
// held since it opened the dialog therefore don't close it, and its release goes no further. Other
// keys are offered to the switches first, then to the frame.
bool PauseLayer::onKey(const engine::KeyEvent& event) {
    if (ui::keyAction(event.key) == ui::KeyAction::Pause) {
        // Pressed as a finger presses Resume, so a recording of play holds it.
        if (event.down && !event.repeat && leadingButton()) ui::pressByTouch(*leadingButton());
        return true;
    }
    // M and S turn this dialog's own switches, so their pictures follow.
    return m_switches.takeKey(event) || DialogFrame::onKey(event);
}

// Null when there is no menu yet or no such item in it, so callers check before pressing.
engine::MenuItem* PauseLayer::leadingButton() const {
    return dynamic_cast<engine::MenuItem*>(menu() ? menu()->getChildByTag(kResumeTag) : nullptr);
}

void PauseLayer::menuMusic(engine::Node*) {
    m_switches.turn(shell::SoundSwitch::Music);
}

void PauseLayer::menuEffect(engine::Node*) {
    m_switches.turn(shell::SoundSwitch::Effects);
}

// Springs one button per call and schedules the next call itself. The index counts down from 2 and
// is added to kRestartTag: 202 quit, 201 resume, 200 restart. The fourth call finds -1 and ends
// the chain. This needs the three tags to stay consecutive; settings, at 203, takes no part. The
// index is not set back, so the cascade runs once for each dialog.
void PauseLayer::shakyItem() {
    if (m_nSpringIndex < 0) return;
    engine::Node* menu = box()->getChildByTag(kMenuTag);
    engine::Node* button = menu ? menu->getChildByTag(kRestartTag + m_nSpringIndex) : nullptr;
    if (button) button->runAction(spring());
    engine::AudioEngine::shared().playEffect(QZ_MenuItemImage::kClickSound);
    --m_nSpringIndex;
    scheduleOnce([this](float) { shakyItem(); }, kCascadeStep, "shakyItem");
}

// The message goes out before the dialog closes. The attempt's tally stays as it is, since the
// same attempt goes on.
void PauseLayer::resumeCallback(engine::Node*) {
    engine::NotificationCenter::shared().postNotification("msg_pause");
    closePlain();
}

void PauseLayer::restartCallback(engine::Node*) {
    // A level editor's trial starts again for nothing.
    if (ui::inTrial()) {
        // Cleared without being banked, so a trial's attempt does not count as a loss.
        attemptTally = {};
        ui::goTo(ui::Screen::Game, curLevel + 1);
        return;
    }
    // Without a life the shop opens over this dialog and nothing else changes: the tally is kept,
    // and the player can still resume the attempt.
    if (record::record().get(record::kLifeCount) <= 0) {
        engine::log("you have to get more life!!");
        ui::dialogs().open(ui::Dialog::BuyLives, *this);
        return;
    }
    // The exchange hands the tally over and leaves an empty one in the same step, so the next
    // attempt starts from zero and this one cannot be banked twice.
    results::bankLoss(std::exchange(attemptTally, {}));
    // curLevel counts from 0 and the game screen from 1: a curLevel of 4 starts level 5 again.
    ui::goTo(ui::Screen::Game, curLevel + 1);
}

// Unlike restart, quitting does not ask for a life first, so a player with none can still leave.
void PauseLayer::quitCallback(engine::Node*) {
    if (ui::inTrial()) {
        // The tally is cleared only once the way back to the editor has worked; otherwise the
        // dialog stays and the attempt keeps its counts.
        if (ui::backToEditor(curLevel + 1)) attemptTally = {};
        return;
    }
    curLevel = 0;
    results::bankLoss(std::exchange(attemptTally, {}));
    ui::goTo(ui::Screen::LevelMap, ui::Fade{kQuitFade});
}

void PauseLayer::settingsCallback(engine::Node*) {
    ui::dialogs().open(ui::Dialog::Settings, *this, kSettingsDepth);
}

void PauseLayer::saveGameTime() {
    lives::saveGameTime();
}

void PauseLayer::showAD() {
    QZ_JniManage::sharedManage()->getStaticMethod(QZ_JniManage::kHostClass,
                                                  "ShowInterstitialPause");
}
