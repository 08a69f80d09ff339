// The level-failed dialog.
#include "progression/GameOverLayer.h"

#include <utility>

#include "engine/core/Log.h"
#include "play/scene/GameGlobals.h"
#include "progression/LevelResults.h"
#include "progression/LifeRecord.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"
#include "ui/PlayOrigin.h"
#include "ui/ScreenChange.h"

// Charges the lost attempt, builds the failure dialog, and leads on to a retry or to the level
// map. The charge happens during set-up, so the buttons only read the remaining lives and take
// none. Both ways out pass curLevel + 1, the number of the level just lost: with curLevel 4 they
// ask for 5.
engine::Ref<GameOverLayer> GameOverLayer::create() {
    auto dialog = engine::makeRef<GameOverLayer>();
    if (!dialog->init()) return nullptr;
    return dialog;
}

GameOverLayer::GameOverLayer() : ui::DialogFrame(ui::looks::kGameOver) {}

bool GameOverLayer::init() {
    // The attempt is paid for as soon as it is lost, whatever the player taps next; a level
    // editor's trial costs nothing.
    const AttemptTally tally = std::exchange(attemptTally, {});
    if (!ui::inTrial()) results::bankLoss(tally);
    if (!initFrame()) return false;
    const engine::Size s = box()->getContentSize();
    if (!addPicture("failure_box_title_game_over.png", {s.width / 2, s.height / 1.15f}) ||
        !addPicture("failure_box_bg.png", {s.width / 2, s.height / 2}) ||
        !addPicture("failure_box_text.png", {s.width / 2, s.height / 2}) || !addCloseButton() ||
        !addButton("level_button_retry.png", "level_button_retry_on.png",
                   {s.width / 2, s.height / 6}, ui::kDialogMainButtonTag,
                   [this](engine::Node* sender) { retryCallback(sender); })) {
        return false;
    }
    popIn();
    return true;
}

void GameOverLayer::saveGameTime() {
    lives::saveGameTime();
}

void GameOverLayer::retryCallback(engine::Node*) {
    record::PlayerRecord& rec = record::record();
    // A trial asks for no life: it is tried again as often as the designer likes.
    if (ui::inTrial() || rec.get(record::kLifeCount) > 0) {
        // The life of this attempt was spent when it was lost.
        ui::goTo(ui::Screen::Game, curLevel + 1);
        return;
    }
    engine::log("you have to get more life!!");
    rec.set(record::kIsRetry, true);
    ui::goTo(ui::Screen::LevelMap);
}

void GameOverLayer::closeCallback(engine::Node*) {
    if (ui::inTrial()) {
        ui::backToEditor(curLevel + 1);
        return;
    }
    ui::goTo(ui::Screen::LevelMap);
}
