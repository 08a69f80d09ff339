// The treasure boxes' rules: the shuffle a deal is made with and its seeding, the twenty awards
// each crediting its key and amount, lives capped at a full set, the key spent with the award,
// and three keys for 150 gold.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <numeric>
#include <string>
#include <vector>

#include "game/play/PlayFieldFixture.h"
#include "progression/AwardDeal.h"
#include "progression/AwardTable.h"
#include "progression/TreasureRecord.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"

namespace {

// Stands in for the random source of a shuffle: each call hands out the next draw of the list. The
// list and the position live inside the lambda, which is why it is mutable. A shuffle that asks
// for more draws than its row gives makes at() throw, so the test fails instead of reading past
// the end.
std::function<long()> scripted(std::vector<long> draws) {
    return [draws = std::move(draws), next = std::size_t{0}]() mutable { return draws.at(next++); };
}

// The draws are raw numbers, not yet reduced to the places left; expected holds the whole order,
// position 0 first.
struct ShuffleRow {
    const char* name;
    int n;
    std::vector<long> draws;
    std::vector<int> expected;
};

class Shuffle : public ::testing::TestWithParam<ShuffleRow> {};

// The exact order is compared, not just that each number occurs once, so filling from the other
// end or reducing a draw differently fails here.
TEST_P(Shuffle, PlacesFromTheTopDown) {
    const ShuffleRow& row = GetParam();
    EXPECT_EQ(awards::noRepeatRandom(row.n, scripted(row.draws)), row.expected);
}

// In large_draws_wrap the draws count modulo the numbers left. From 0 1 2 3, 5 mod 4 = 1 puts 1 in
// the last place and 3 takes its slot; from 0 3 2, 7 mod 3 = 1 places 3 and 2 moves in; from 0 2,
// 4 mod 2 = 0 places 0; 2 is left for the front, giving 2 0 3 1.
INSTANTIATE_TEST_SUITE_P(
    Cases, Shuffle,
    ::testing::Values(ShuffleRow{"nothing", 0, {}, {}}, ShuffleRow{"one", 1, {7}, {0}},
                      // Each draw picks the last one not yet placed: the order stays.
                      ShuffleRow{"draws_at_the_top", 3, {2, 1, 0}, {0, 1, 2}},
                      // The first is placed last and the last moves into its slot.
                      ShuffleRow{"draws_at_the_bottom", 3, {0, 0, 0}, {1, 2, 0}},
                      ShuffleRow{"large_draws_wrap", 4, {5, 7, 4, 9}, {2, 0, 3, 1}}),
    testsupport::CaseName{});

// Draws from the process-wide lrand48 generator, so the deal depends on the last seeding and on
// how many draws were made since.
std::vector<int> dealOf20() {
    return awards::noRepeatRandom(awards::kAwardCount, [] { return lrand48(); });
}

// Forgetting the seed first keeps a second remembered from an earlier test from suppressing the
// seeding here.
TEST(DealSeed, EveryDealIsAPermutationRepeatableFromItsSecondButNeverTwiceInOne) {
    awards::forgetDealSeed();
    awards::seedForDeal(1714550400);
    const std::vector<int> first = dealOf20();
    // Sorted, a deal without repeats or gaps must equal 0, 1, 2 and so on up to the last award.
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> all(awards::kAwardCount);
    std::iota(all.begin(), all.end(), 0);
    EXPECT_EQ(sorted, all);

    // The same second again: the generator goes on, and the deal differs.
    awards::seedForDeal(1714550400);
    EXPECT_NE(dealOf20(), first);
    // A run from the same clock deals the same boxes.
    awards::forgetDealSeed();
    awards::seedForDeal(1714550400);
    EXPECT_EQ(dealOf20(), first);
    // The next second seeds afresh.
    awards::seedForDeal(1714550401);
    // Seeding the generator directly gives the reference: a deal for this second must be what
    // srand48 with that same number produces.
    srand48(1714550401);
    const std::vector<int> fresh = dealOf20();
    // Another second has to come between, since seeding twice with the same one lets the generator
    // go on and the deal would not match.
    awards::seedForDeal(1714550402);
    awards::seedForDeal(1714550401);
    EXPECT_EQ(dealOf20(), fresh);
    // Leaves no remembered second behind for whatever test runs next.
    awards::forgetDealSeed();
}

// Every key an award can go to, to check that an opening changes nothing else.
std::vector<const record::IntKey*> awardKeys() {
    // Keys are kept by address because the tests tell them apart by pointer; a copy of a key would
    // match none of the awards.
    std::vector<const record::IntKey*> keys = {&record::kNutTotalCount, &record::kLifeCount,
                                               &record::kGameKey};
    for (int b = 1; b <= record::kBoosterCount; ++b) keys.push_back(&record::bombCountKey(b));
    return keys;
}

// Starts every key an award can go to at 3, so that a spent key shows as 2, an untouched value as
// 3, and a life still fits below the full set of 5.
class AwardRecordTest : public playtest::PlayFieldTest {
  protected:
    void SetUp() override {
        PlayFieldTest::SetUp();
        rec.transaction([&] {
            for (const record::IntKey* key : awardKeys()) rec.set(*key, 3);
        });
    }
    record::PlayerRecord& rec = record::record();
};

// The index is the award's place in the table and also what openBox takes; the key is given by its
// stored name, so a renamed key fails too.
struct AwardRow {
    const char* name;
    int index;
    const char* icon;
    const char* key;
    int amount;
};

class Awards : public AwardRecordTest, public ::testing::WithParamInterface<AwardRow> {};

TEST_P(Awards, AnOpeningSpendsOneKeyAndCreditsExactlyItsAward) {
    const AwardRow& row = GetParam();
    const awards::Award& a = awards::award(row.index);
    EXPECT_STREQ(a.icon, row.icon);
    ASSERT_EQ(a.key->name, row.key);
    EXPECT_EQ(a.amount, row.amount);

    // A key award spends and credits the same value: one key gives 3 - 1 + 1 = 3, two give 3 - 1 +
    // 2 = 4. Other awards simply add to their 3.
    const bool keyAward = a.key == &record::kGameKey;
    const int expected = keyAward ? 3 - 1 + row.amount : 3 + row.amount;
    EXPECT_EQ(awards::openBox(row.index), expected);
    for (const record::IntKey* key : awardKeys()) {
        SCOPED_TRACE(key->name);
        // The award's own key is tested first, so that for a key award the game key is held to the
        // expected sum and not to 2.
        const int wanted = key == a.key ? expected : key == &record::kGameKey ? 2 : 3;
        EXPECT_EQ(rec.get(*key), wanted);
    }
}

// One row for each index from 0 to 19, in table order. The tests below rely on two of them by
// number: 15 is 50 gold and 17 is the life.
INSTANTIATE_TEST_SUITE_P(
    Table, Awards,
    ::testing::Values(AwardRow{"bomb_1", 0, "shop_icon02.png", "BombCount", 1},
                      AwardRow{"bomb2_1", 1, "shop_icon05.png", "BombCount2", 1},
                      AwardRow{"bomb3_1", 2, "shop_icon03.png", "BombCount3", 1},
                      AwardRow{"bomb4_1", 3, "shop_icon04.png", "BombCount4", 1},
                      AwardRow{"bomb5_1", 4, "shop_icon06.png", "BombCount5", 1},
                      AwardRow{"bomb6_1", 5, "shop_icon07.png", "BombCount6", 1},
                      AwardRow{"bomb_2", 6, "shop_icon02.png", "BombCount", 2},
                      AwardRow{"bomb2_2", 7, "shop_icon05.png", "BombCount2", 2},
                      AwardRow{"bomb3_2", 8, "shop_icon03.png", "BombCount3", 2},
                      AwardRow{"bomb_3", 9, "shop_icon02.png", "BombCount", 3},
                      AwardRow{"bomb2_3", 10, "shop_icon05.png", "BombCount2", 3},
                      AwardRow{"bomb3_3", 11, "shop_icon03.png", "BombCount3", 3},
                      AwardRow{"bomb_5", 12, "shop_icon02.png", "BombCount", 5},
                      AwardRow{"gold_10", 13, "box_icon02.png", "nutTotalCount", 10},
                      AwardRow{"gold_20", 14, "box_icon02.png", "nutTotalCount", 20},
                      AwardRow{"gold_50", 15, "box_icon02.png", "nutTotalCount", 50},
                      AwardRow{"gold_70", 16, "box_icon02.png", "nutTotalCount", 70},
                      AwardRow{"life", 17, "box_icon03.png", "lifeCount", 1},
                      AwardRow{"key_1", 18, "box_icon01.png", "GameKey", 1},
                      AwardRow{"keys_2", 19, "box_icon01.png", "GameKey", 2}),
    testsupport::CaseName{});

struct LifeRow {
    const char* name;
    int before, after;
};

class LifeAward : public AwardRecordTest, public ::testing::WithParamInterface<LifeRow> {};

// Award 17 is the life. The value returned must be the count actually stored, so at a full set it
// is 5, not 6.
TEST_P(LifeAward, StopsAtAFullSet) {
    const LifeRow& row = GetParam();
    rec.set(record::kLifeCount, row.before);
    EXPECT_EQ(awards::openBox(17), row.after);
    EXPECT_EQ(rec.get(record::kLifeCount), row.after);
    EXPECT_EQ(rec.get(record::kGameKey), 2) << "the key is spent even when the life is not needed";
}

INSTANTIATE_TEST_SUITE_P(Cases, LifeAward,
                         ::testing::Values(LifeRow{"none", 0, 1}, LifeRow{"four", 4, 5},
                                           LifeRow{"full", 5, 5}),
                         testsupport::CaseName{});

// Award 15 would raise the gold from 3 to 53. The refusal comes back as an empty optional, and the
// key count stays at 0 instead of going negative.
TEST_F(AwardRecordTest, WithoutAKeyNothingOpens) {
    rec.set(record::kGameKey, 0);
    EXPECT_EQ(awards::openBox(15), std::nullopt);
    EXPECT_EQ(rec.get(record::kGameKey), 0);
    EXPECT_EQ(rec.get(record::kNutTotalCount), 3);
}

// For a refused purchase the values after equal those before.
struct KeyPurchaseRow {
    const char* name;
    int gold, keys;
    bool bought;
    int goldAfter, keysAfter;
};

class KeyPurchase : public AwardRecordTest, public ::testing::WithParamInterface<KeyPurchaseRow> {};

TEST_P(KeyPurchase, ThreeKeysFor150Gold) {
    const KeyPurchaseRow& row = GetParam();
    rec.set(record::kNutTotalCount, row.gold);
    rec.set(record::kGameKey, row.keys);
    EXPECT_EQ(awards::buyKeys(), row.bought);
    EXPECT_EQ(rec.get(record::kNutTotalCount), row.goldAfter);
    EXPECT_EQ(rec.get(record::kGameKey), row.keysAfter);
}

// 150 and 149 gold sit on either side of the price. The last row shows that keys add to those
// still held: 1000 - 150 = 850 gold and 2 + 3 = 5 keys.
INSTANTIATE_TEST_SUITE_P(Cases, KeyPurchase,
                         ::testing::Values(KeyPurchaseRow{"exactly_enough", 150, 0, true, 0, 3},
                                           KeyPurchaseRow{"one_short", 149, 0, false, 149, 0},
                                           KeyPurchaseRow{"with_keys_left", 1000, 2, true, 850, 5}),
                         testsupport::CaseName{});

}  // namespace
