// The boosters of the game, one row each: everything the booster bar, the pre-level dialog, the
// purchases, the replay file and the record's booster keys know of a booster comes from here. A
// new booster is a new row; a new kind of board effect also needs its own code in specials.
#pragma once

#include <array>

namespace record {

// What a booster does when the bar gives it: load a special shot into the cannon, or act on the
// board at once.
enum class BoosterEffect { Shot, Freeze, PushUp };

struct Booster {
    // The tag of its slot on the bar and of its offer in the pre-level dialog.
    int tag;
    BoosterEffect effect;
    // For a shot, the kind of bubble it loads (the game's bubble kind number); 0 for the others.
    int shotKind;
    // Gold for one unit, on the bar and in the pre-level dialog alike.
    int price;
    // The curLevel (0-based) whose first start unlocks the booster.
    int unlockLevel;
    // The record's keys: the stock, and whether the booster is unlocked.
    const char* stockKey;
    const char* unlockKey;
    // The bar's pictures: the slot as it rests, while its shot is loaded, and locked.
    const char* normalFrame;
    const char* selectedFrame;
    const char* lockedFrame;
    // The pre-level dialog's pictures, unlocked and locked, and the name printed under them.
    const char* offerPicture;
    const char* lockedOfferPicture;
    const char* name;
};

// In the bar's order, left to right; the booster's number in the record's family (1 for the
// first) is its place here plus one.
inline constexpr auto kBoosters = std::to_array<Booster>({
    {608, BoosterEffect::Shot, 8, 5, 2, "BombCount", "BombItemEnable", "shop_icon08.png",
     "shop_icon08_on.png", "shop_icon15.png", "shop_icon02.png", "shop_icon02_2.png", "Rainbow"},
    {609, BoosterEffect::Shot, 9, 15, 5, "BombCount2", "BombItemEnable2", "shop_icon11.png",
     "shop_icon11_on.png", "shop_icon18.png", "shop_icon05.png", "shop_icon05_2.png", "Bomb"},
    {610, BoosterEffect::Shot, 10, 25, 7, "BombCount3", "BombItemEnable3", "shop_icon09.png",
     "shop_icon09_on.png", "shop_icon16.png", "shop_icon03.png", "shop_icon03_2.png", "Big Bomb"},
    {611, BoosterEffect::Shot, 11, 40, 12, "BombCount4", "BombItemEnable4", "shop_icon10.png",
     "shop_icon10_on.png", "shop_icon17.png", "shop_icon04.png", "shop_icon04_2.png", "Line Bomb"},
    {612, BoosterEffect::Freeze, 0, 50, 19, "BombCount5", "BombItemEnable5", "shop_icon12.png",
     "shop_icon12.png", "shop_icon19.png", "shop_icon06.png", "shop_icon06_2.png", "Freeze"},
    {613, BoosterEffect::PushUp, 0, 80, 30, "BombCount6", "BombItemEnable6", "shop_icon13.png",
     "shop_icon13.png", "shop_icon20.png", "shop_icon07.png", "shop_icon07_2.png", "Push Up"},
});

inline constexpr int kBoosterCount = static_cast<int>(kBoosters.size());

}  // namespace record
