/*
 * Numbers names from 1 in the order they are first interned, with a table from text to number and
 * a list from number back to text. intern() extends both together and nothing is removed, so
 * number n stays at index n - 1.
 */
#include "platform/interned_name.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace platform {

namespace {

struct NameHash {
    using is_transparent = void;
    // Hashing a view, with the transparent equal_to, lets find() run without building a
    // std::string.
    std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
};

std::unordered_map<std::string, NameId, NameHash, std::equal_to<>>& names() {
    static std::unordered_map<std::string, NameId, NameHash, std::equal_to<>> table;
    return table;
}

// By number less one: the table's keys, which stay where they are as it grows.
std::vector<const std::string*>& texts() {
    static std::vector<const std::string*> list;
    return list;
}

}  // namespace

NameId intern(std::string_view name) {
    auto& table = names();
    if (auto it = table.find(name); it != table.end()) return it->second;
    // Taken before the emplace: with two names stored, the third gets 3 and index 2.
    const auto id = static_cast<NameId>(table.size() + 1);
    texts().push_back(&table.emplace(std::string(name), id).first->first);
    return id;
}

NameId interned(std::string_view name) {
    const auto& table = names();
    const auto it = table.find(name);
    return it == table.end() ? kNoName : it->second;
}

std::string_view name_of(NameId id) {
    const auto& list = texts();
    return id == kNoName || id > list.size() ? std::string_view() : std::string_view(*list[id - 1]);
}

}  // namespace platform
