// The desktop's free gold.
#include "ui/DesktopGift.h"

#include <algorithm>
#include <cstdio>

#include "engine/Clock.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"

namespace ui {

// Works out whether gold is due, pays it into the player record and words the wait; giftState
// holds the whole rule. A last gift in minute 100 puts the next at 100 * 60 + 28800 = 34800 s: at
// 34000 s there are 800 left.
GiftState giftState(std::int32_t lastGiftMinute, std::int64_t nowSeconds) {
    if (lastGiftMinute <= 0) return {true, 0};
    const std::int64_t next = std::int64_t{lastGiftMinute} * 60 + kGiftEverySeconds;
    if (nowSeconds >= next) return {true, 0};
    return {false, next - nowSeconds};
}

GiftState desktopGift() {
    return giftState(record::record().get(record::kFreeGiftMinute), engine::Clock::epochSeconds());
}

int takeDesktopGift() {
    record::PlayerRecord& rec = record::record();
    const std::int64_t now = engine::Clock::epochSeconds();
    int given = 0;
    rec.transaction([&] {
        // Judged inside the transaction, on the same `now` that is stored below.
        if (!giftState(rec.get(record::kFreeGiftMinute), now).due) return;
        rec.add(record::kNutTotalCount, kGiftGold);
        // Whole minutes fit the record's 32 bits; the dropped seconds bring the next gift up to 59
        // s nearer.
        rec.set(record::kFreeGiftMinute, static_cast<std::int32_t>(now / 60));
        given = kGiftGold;
    });
    rec.flush();
    return given;
}

std::string countdownText(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60));
    return text;
}

}  // namespace ui
