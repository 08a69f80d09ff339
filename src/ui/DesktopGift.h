// The desktop's free gold, in place of the phone's offer wall: a gift once every eight hours of
// the wall clock, enough to buy a life. The clock is the player's: one turned back gives nothing
// until the eight hours after the last gift have passed.
#pragma once

#include <cstdint>
#include <string>

namespace ui {

// What a life costs (the buy-lives dialog's price), so that a gift always buys one.
inline constexpr int kGiftGold = 80;
inline constexpr std::int64_t kGiftEverySeconds = 8 * 60 * 60;

struct GiftState {
    bool due = false;
    // Until the next gift, when it is not due.
    std::int64_t secondsToNext = 0;
};
// The gift as it stands at `nowSeconds` (since 1970) after one given in `lastGiftMinute` (minutes
// since 1970; 0, none was ever given, and the first is due at once).
GiftState giftState(std::int32_t lastGiftMinute, std::int64_t nowSeconds);
// The gift as the record and the clock have it now.
GiftState desktopGift();
// Gives the gift when it is due: the gold and the time of the gift in one transaction. The gold
// given, or 0.
int takeDesktopGift();
// "7:59:12": hours, minutes and seconds of a countdown.
std::string countdownText(std::int64_t seconds);

}  // namespace ui
