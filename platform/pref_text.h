#pragma once
// The text form of the preference store: one flat JSON object whose values are 32-bit integers and
// strings. Shared by every store that keeps its values as text (a file, the browser's local storage).

#include <string>
#include <string_view>

#include "platform/prefs.h"

namespace platform {

struct PrefText {
    // Every value that was read whole; all of them when the text is intact.
    PrefValues values;
    // The first thing wrong with the text; empty when it is intact.
    std::string problem;

    bool intact() const { return problem.empty(); }
};

// A value counts as read whole only when a delimiter or a clean end of text follows it: a number that
// runs up to a break (cut short, or a flipped byte inside it: 12;4) may be missing digits. A key named
// in types that holds the other type, a count below 0, a value of any other kind and an integer beyond 32
// bits mark the text damaged and are left out; reading goes on after them. A break in the syntax ends the
// reading.
PrefText parse_pref_text(std::string_view text, const PrefTypes& types = {});

// What parse_pref_text reads back whole: the values, and last a check of them under "#check" and
// "#check2", so that a flipped bit that leaves valid JSON (a 2 become a 3) is seen as damage. Text without a
// check, as a person writes it, is read as it is. Text that is not UTF-8 gets U+FFFD for each bad byte.
std::string format_pref_text(const PrefValues& values);

}  // namespace platform
