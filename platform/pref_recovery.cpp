/*
 * Works out what can be saved when a store's text is found damaged, and how the damaged copies
 * beside it are numbered and thinned out. The functions touch no storage: they take texts and
 * names already read and return a result for the caller to act on. plan_damaged_copy reads back
 * the names that damaged_name builds, so the two patterns must change together.
 */
#include "platform/pref_recovery.h"

#include <map>

namespace platform {

Salvage salvage(const PrefText& damaged, const PrefText& older) {
    Salvage out{damaged.values, {}};
    for (const auto& [key, value] : older.values)
        if (!out.values.contains(key)) out.from_older.emplace(key, value);
    for (const auto& [key, value] : out.from_older) out.values.emplace(key, value);
    return out;
}

std::string key_list(const PrefValues& values) {
    std::string out;
    for (const auto& entry : values) out += (out.empty() ? "" : ", ") + entry.first;
    return out.empty() ? "none" : out;
}

std::string damaged_name(const std::string& name, long long number) {
    return name + (number == 1 ? ".damaged" : ".damaged-" + std::to_string(number));
}

DamagedCopy plan_damaged_copy(const std::string& name, const std::vector<std::string>& beside) {
    const std::string base = name + ".damaged";
    std::map<long long, std::string> kept;
    for (const std::string& other : beside) {
        if (other == base) kept.emplace(1, other);
        if (!other.starts_with(base + "-")) continue;
        const std::string number = other.substr(base.size() + 1);
        // Nine digits at most: a name the game did not make is left alone.
        if (number.empty() || number.size() > 9 ||
            number.find_first_not_of("0123456789") != std::string::npos)
            continue;
        kept.emplace(std::stoll(number), other);
    }
    DamagedCopy plan;
    // Ten copies numbered 3 to 12 give the next number 13 and remove 3: nine stay, leaving room
    // for the new one.
    plan.number = kept.empty() ? 1 : kept.rbegin()->first + 1;
    for (auto it = kept.begin(); kept.size() - plan.to_remove.size() >= kKeptDamaged; ++it)
        plan.to_remove.push_back(it->second);
    return plan;
}

}  // namespace platform
