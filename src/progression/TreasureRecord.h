// What the treasure boxes change in the player record: a key spent with the award under the
// box, and keys bought with gold. Each is one transaction, so a game stopped at any moment
// never keeps the key without the award, nor the gold without the keys.
#pragma once

#include <optional>

namespace awards {

inline constexpr int kKeyPrice = 150;
inline constexpr int kKeysPerPurchase = 3;

// Spends one key and adds award `index` to its key, made durable; the award key's new value.
// None, with nothing changed, when no key is left or the record could not be written.
std::optional<int> openBox(int index);
// kKeysPerPurchase keys for kKeyPrice gold; false, with nothing changed, when gold is short or
// the record could not be written.
bool buyKeys();

}  // namespace awards
