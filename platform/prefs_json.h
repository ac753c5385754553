#pragma once
// The stored form of the preference store, shared by every store that persists (a file on the desktop,
// local storage on the web): one flat JSON object of the keys, integers (32-bit) and strings.

#include <string>
#include <string_view>

#include "platform/prefs.h"

namespace platform {

struct PrefsReading {
    std::string problem;  // empty when the text was whole and every value fitted
    int kept = 0;         // keys read into the store
    bool damaged() const { return !problem.empty(); }
};

// Reads every top-level key whose value is a 32-bit integer or a string into store, up to where the text
// breaks off; anything else is named in problem, and the keys around it are still read.
PrefsReading read_prefs_json(std::string_view text, PrefStore& store);

// The whole store as text, ending in a newline. Invalid UTF-8 in a string is replaced rather than
// losing the whole save.
std::string prefs_json_text(const PrefStore& store);

}  // namespace platform
