// Selling a life for gold: the rule, and the sale on a real record.
#include <gtest/gtest.h>

#include "game/play/PlayFieldFixture.h"
#include "progression/LifePurchase.h"
#include "record/PlayerRecord.h"

namespace {

using lifeshop::Sale;

TEST(LifePurchase, OneLifeForEightyGoldUpToFive) {
    struct Case {
        int lives, gold;
        Sale sale;
        int livesAfter, goldAfter;
    };
    // The lives are checked before the gold, so five lives with no gold report LivesFull rather
    // than ShortOfGold. A refusal changes neither number: a count of 7 stays 7 and is not cut to
    // five.
    for (Case c : {Case{4, 80, Sale::Sold, 5, 0}, Case{0, 500, Sale::Sold, 1, 420},
                   Case{4, 79, Sale::ShortOfGold, 4, 79}, Case{5, 1000, Sale::LivesFull, 5, 1000},
                   Case{5, 0, Sale::LivesFull, 5, 0}, Case{7, 80, Sale::LivesFull, 7, 80}}) {
        SCOPED_TRACE(testing::Message() << c.lives << " " << c.gold);
        const lifeshop::LifeSale s = lifeshop::sellLife(c.lives, c.gold);
        EXPECT_EQ(s.sale, c.sale);
        EXPECT_EQ(s.lives, c.livesAfter);
        EXPECT_EQ(s.gold, c.goldAfter);
    }
}

// Adds nothing of its own; it names the suite and passes on the fixture's store directory.
class LifePurchaseRecordTest : public playtest::PlayFieldTest {};

TEST_F(LifePurchaseRecordTest, ASaleWritesTheLifeAndTheGoldTogether) {
    record::PlayerRecord& rec = record::record();
    rec.set(record::kLifeCount, 3);
    // Enough for two sales, 170 - 2 * 80 = 10. The third call is refused for full lives, although
    // the gold is short by then too.
    rec.set(record::kNutTotalCount, 170);
    EXPECT_EQ(lifeshop::buyOneLife(), Sale::Sold);
    EXPECT_EQ(lifeshop::buyOneLife(), Sale::Sold);
    EXPECT_EQ(lifeshop::buyOneLife(), Sale::LivesFull);
    EXPECT_EQ(rec.get(record::kLifeCount), 5);
    EXPECT_EQ(rec.get(record::kNutTotalCount), 10);
    // A second store opened on the save file shows that the sale reached the disk, not just the
    // record in memory.
    engine::KeyValueStore reread;
    ASSERT_TRUE(reread.open((store.path() / "save.sqlite").string()));
    EXPECT_EQ(reread.getIntegerForKey(record::kLifeCount.name), 5);
    EXPECT_EQ(reread.getIntegerForKey(record::kNutTotalCount.name), 10);
}

}  // namespace
