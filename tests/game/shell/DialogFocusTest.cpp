// Every dialog over a real level rings the button that leads on as it opens, so the first key
// presses it: Resume over a paused level, Retry after a loss, Next after a win, Play in the
// pre-level dialog, the main button of the shops; Return then presses that very button.
#include <gtest/gtest.h>

#include "game/play/GamePlayFixture.h"
#include "progression/GameWinLayer.h"
#include "record/PlayerRecord.h"
#include "shell/PauseLayer.h"
#include "shell/ScreenSetup.h"
#include "ui/DialogFrame.h"
#include "ui/ScreenRegistry.h"

namespace {

class DialogFocusTest : public playtest::GamePlayTest {
  protected:
    void SetUp() override {
        GamePlayTest::SetUp();
        shell::registerScreens();
        record::record().writeFirstLaunchValues();
        play({playtest::row("rrbb.rrbb.")});
    }
};

TEST_F(DialogFocusTest, EachDialogRingsTheButtonThatLeadsOnAsItOpens) {
    const struct {
        const char* name;
        ui::Dialog dialog;
        int lead;  // the tag of the button ringed
    } cases[] = {
        {"pause", ui::Dialog::Pause, PauseLayer::kResumeTag},
        {"level failed", ui::Dialog::LevelFailed, ui::kDialogMainButtonTag},
        {"level complete", ui::Dialog::LevelComplete, GameWinLayer::kNextTag},
        {"pre-level", ui::Dialog::PreLevel, ui::kDialogMainButtonTag},
        {"gold", ui::Dialog::Gold, ui::kDialogMainButtonTag},
        {"buy lives", ui::Dialog::BuyLives, ui::kDialogMainButtonTag},
        {"no more lives", ui::Dialog::NoMoreLives, ui::kDialogMainButtonTag},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const engine::Ref<engine::Node> opened = ui::dialogs().open(c.dialog, *game, 1);
        auto* dialog = dynamic_cast<ui::DialogFrame*>(opened.get());
        ASSERT_NE(dialog, nullptr);
        step();
        ASSERT_NE(dialog->focusedButton(), nullptr) << "nothing is ringed";
        EXPECT_EQ(dialog->focusedButton()->getTag(), c.lead);
        EXPECT_EQ(dialog->focusedButton(), dialog->leadingButton());
        // The ring: four bars round the button, the button's last child.
        EXPECT_EQ(dialog->focusedButton()->getChildren().back()->getChildren().size(), 4u);
        dialog->closePlain();
    }
}

}  // namespace
