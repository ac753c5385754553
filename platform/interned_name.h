#pragma once
// Small numbers for names that are compared often (animation triggers): the same text always gets the
// same number, in one process, so a comparison is one integer compare instead of a string compare.
// Main thread only.

#include <cstdint>
#include <string_view>

namespace platform {

using NameId = std::uint32_t;
constexpr NameId kNoName = 0;  // no name: never the number of one, the empty one included

NameId intern(std::string_view name);
// The name's number if it has one already, else kNoName: a look-up that never adds a name.
NameId interned(std::string_view name);
// The text of a number intern() gave; empty for kNoName. Valid for the process's life.
std::string_view name_of(NameId id);

}  // namespace platform
