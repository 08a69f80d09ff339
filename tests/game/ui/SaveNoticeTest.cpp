// The notice that progress cannot be saved, over a real store on a real disk that fills up:
// shown over the running scene while writes fail, gone once space returns and a write lands.
#include "ui/SaveNotice.h"

#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/KeyValueStore.h"
#include "support/TestSupport.h"

namespace {

using engine::KeyValueStore;

class SaveNoticeTest : public uitest::UiTest {
  protected:
    // Fonts stay open for the process otherwise, as the runner closes them at shutdown.
    void TearDown() override {
        uitest::UiTest::TearDown();
        engine::Label::closeFonts();
        TTF_Quit();
    }
};

TEST_F(SaveNoticeTest, ShownWhileTheDiskIsFullAndGoneWhenAWriteLandsAgain) {
    testsupport::TempDir dir;
    testsupport::SmallDisk disk(dir.path() / "disk", "256k");
    if (!disk.mounted()) GTEST_SKIP() << "no small tmpfs to fill (" << disk.why() << ")";
    KeyValueStore store;
    ASSERT_TRUE(store.open((dir.path() / "disk" / "save.sqlite").string()));
    const engine::Ref<ui::SaveNotice> notice = ui::SaveNotice::attach(store);
    engine::Director& director = engine::Director::instance();
    EXPECT_EQ(director.getOverlay(), notice.get());
    ASSERT_NE(notice->label(), nullptr);
    EXPECT_EQ(notice->label()->getString(), "Progress cannot be saved: the device is full");

    director.mainLoopStep(uitest::kFrame);
    EXPECT_FALSE(notice->isVisible()) << "saving works";

    disk.fill();
    for (int i = 0; i < 50; ++i) store.setIntegerForKey("level_" + std::to_string(i), i);
    director.mainLoopStep(uitest::kFrame);
    EXPECT_TRUE(notice->isVisible());
    // A paused game (a dialog, the background) still shows it.
    director.pause();
    director.mainLoopStep(uitest::kFrame);
    EXPECT_TRUE(notice->isVisible());
    director.resume();

    disk.emptyBallast();
    director.mainLoopStep(uitest::kFrame);
    EXPECT_TRUE(notice->isVisible()) << "nothing is saved until a write lands";
    store.setIntegerForKey("lifeCount", 5);
    director.mainLoopStep(uitest::kFrame);
    EXPECT_FALSE(notice->isVisible());
    EXPECT_EQ(store.getIntegerForKey("level_49", -1), 49);

    ui::SaveNotice::detach();
    EXPECT_EQ(director.getOverlay(), nullptr);
    store.close();
}

// A user folder found unwritable at launch: nothing will be saved this run, so the notice says
// why from the first frame, whatever the store (kept in memory) answers.
TEST_F(SaveNoticeTest, AnUnwritableFolderShowsTheNoticeTheWholeRun) {
    KeyValueStore store;
    const engine::Ref<ui::SaveNotice> notice =
        ui::SaveNotice::attach(store, ui::SaveNotice::Cause::FolderUnwritable);
    ASSERT_NE(notice->label(), nullptr);
    EXPECT_EQ(notice->label()->getString(), "Progress cannot be saved: its folder is not writable");
    EXPECT_TRUE(notice->isVisible());
    store.setIntegerForKey("lifeCount", 5);
    engine::Director::instance().mainLoopStep(uitest::kFrame);
    EXPECT_FALSE(store.savingFails());
    EXPECT_TRUE(notice->isVisible());
    ui::SaveNotice::detach();
}

// A record the full disk will not let SQLite open is played from what its file holds, and the
// notice says from the first frame that the run's progress is not being saved.
TEST_F(SaveNoticeTest, ShownFromTheStartWhenTheRecordWillNotOpenAndGoneOnceItDoes) {
    testsupport::TempDir dir;
    testsupport::SmallDisk disk(dir.path() / "disk", "256k");
    if (!disk.mounted()) GTEST_SKIP() << "no small tmpfs to fill (" << disk.why() << ")";
    const std::string record = (dir.path() / "disk" / "save.sqlite").string();
    {
        KeyValueStore first;
        ASSERT_TRUE(first.open(record));
        first.setIntegerForKey("passLevel", 8);
    }
    disk.fill();
    KeyValueStore store;
    ASSERT_FALSE(store.open(record));
    EXPECT_EQ(store.getIntegerForKey("passLevel"), 8);
    const engine::Ref<ui::SaveNotice> notice = ui::SaveNotice::attach(store);
    engine::Director& director = engine::Director::instance();
    director.mainLoopStep(uitest::kFrame);
    EXPECT_TRUE(notice->isVisible());

    disk.emptyBallast();
    store.flush();
    director.mainLoopStep(uitest::kFrame);
    EXPECT_FALSE(notice->isVisible());
    ui::SaveNotice::detach();
    store.close();
}

}  // namespace
