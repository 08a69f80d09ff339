// The six boosters of the booster bar and the rules they follow: which slot a tag names, when a
// locked booster unlocks, what buying one unit with gold does, and how high the push-up lifts
// the board. Plain values in and out, so tests call them without a screen.
#pragma once

#include <array>
#include <optional>

inline constexpr int kFirstBoosterTag = 608;
inline constexpr int kFreezeTag = 612;
inline constexpr int kPushUpTag = 613;
// The tag of a booster's slot, its kind of shot plus this for the four shot boosters.
inline constexpr int kBoosterTagOffset = 600;

struct BoosterSlot {
    int tag;
    const char* normalFrame;
    const char* selectedFrame;
    const char* lockedFrame;
    // The curLevel (0-based) whose first start unlocks the booster.
    int unlockLevel;
    int price;
};

inline constexpr std::array<BoosterSlot, 6> kBoosterSlots{{
    {608, "shop_icon08.png", "shop_icon08_on.png", "shop_icon15.png", 2, 5},
    {609, "shop_icon11.png", "shop_icon11_on.png", "shop_icon18.png", 5, 15},
    {610, "shop_icon09.png", "shop_icon09_on.png", "shop_icon16.png", 7, 25},
    {611, "shop_icon10.png", "shop_icon10_on.png", "shop_icon17.png", 12, 40},
    {612, "shop_icon12.png", "shop_icon12.png", "shop_icon19.png", 19, 50},
    {613, "shop_icon13.png", "shop_icon13.png", "shop_icon20.png", 30, 80},
}};

// The slot's index 0 to 5 for a booster tag; none for any other tag.
std::optional<int> boosterIndex(int tag);
// Slots 1 to 4 load a special shot; 5 and 6 act at once.
bool isShotBooster(int tag);

// A locked booster unlocks when its level is started while that level is the first one not yet
// passed, or beyond it; a replay of a passed level unlocks nothing.
bool unlockDue(int curLevel, int passLevel, int unlockLevel);

// One unit bought for `price` out of `gold` when the stock is empty. A stock below 0 (a damaged
// record) counts as empty: one purchase gives one unit, never a run of them.
struct Purchase {
    bool bought;
    int gold;
    int stock;
};
Purchase buyOneUnit(int gold, int price, int stock);

// Where the push-up moves the board layer so that the lowest bubble, at `lowestY` in the board,
// sits 200 units below the top of a visible area `visibleHeight` high (single precision,
// truncated toward zero).
int pushUpTarget(float visibleHeight, float lowestY);
