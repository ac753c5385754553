#pragma once
// The rules every store that keeps its values as text shares when what it finds is damaged: how the
// values are salvaged from a damaged text and its previous generation, and under which names damaged
// copies are kept (a file beside the store's, or a key beside the browser store's).

#include <cstddef>
#include <string>
#include <vector>

#include "platform/pref_text.h"

namespace platform {

// Damaged copies kept beside a store, the newest; older ones are removed.
constexpr std::size_t kKeptDamaged = 10;

// Each key from the newest text that still holds it whole: every value read from `damaged`, then those
// only `older` holds. The keys each gave, for the log.
struct Salvage {
    PrefValues values;
    PrefValues from_older;
};
Salvage salvage(const PrefText& damaged, const PrefText& older);

// "a, b, c", or "none".
std::string key_list(const PrefValues& values);

// Damaged copies of NAME are NAME.damaged, NAME.damaged-2, ..., numbered by age. Given the names beside
// it: the name for the next copy (after the highest taken), and the oldest copies to remove once it is
// kept, so that at most kKeptDamaged remain.
struct DamagedCopy {
    long long number = 1;
    std::vector<std::string> to_remove;
};
DamagedCopy plan_damaged_copy(const std::string& name, const std::vector<std::string>& beside);
std::string damaged_name(const std::string& name, long long number);

}  // namespace platform
