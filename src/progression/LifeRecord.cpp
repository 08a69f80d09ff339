// The lives in the player record.
#include "progression/LifeRecord.h"

#include "progression/LifeClock.h"
#include "record/PlayerRecord.h"
#include "record/RecordKeys.h"

namespace lives {

// The keys run from year to second. storeReference writes them in the same order, and the two must
// stay in step.
engine::LocalTime storedReference() {
    record::PlayerRecord& rec = record::record();
    const record::TimeKeys& k = record::kCountdownTime;
    return engine::LocalTime{rec.get(k[0]), rec.get(k[1]), rec.get(k[2]),
                             rec.get(k[3]), rec.get(k[4]), rec.get(k[5])};
}

void storeReference(const engine::LocalTime& time) {
    record::PlayerRecord& rec = record::record();
    const record::TimeKeys& k = record::kCountdownTime;
    rec.set(k[0], time.year);
    rec.set(k[1], time.month);
    rec.set(k[2], time.day);
    rec.set(k[3], time.hour);
    rec.set(k[4], time.minute);
    rec.set(k[5], time.second);
}

void saveGameTime() {
    const engine::LocalTime now = engine::Clock::localTime();
    // Six fields of one moment: half of them would time the next life from nonsense.
    record::record().transaction([&] { storeReference(now); });
}

bool spendLife() {
    record::PlayerRecord& rec = record::record();
    bool spent = false;
    rec.transaction([&] {
        const int lives = rec.get(record::kLifeCount);
        if (lives <= 0) return;
        rec.set(record::kLifeCount, lives - 1);
        // Only the step from 5 to 4 starts a countdown. From 4 to 3 one is already running, and a
        // new reference would throw away the time waited so far. storeReference is called directly
        // because this is already inside a transaction.
        if (lives - 1 == kMaxLives - 1) storeReference(engine::Clock::localTime());
        // Reached only past the check for zero lives, so the caller can tell a spent life from a
        // refusal.
        spent = true;
    });
    return spent;
}

}  // namespace lives
