/*
 * Copies one label's text to another each late frame, minus its leading zeros.
 */
#include "game/presentation/leading_zeros.h"

#include <string_view>

#include "platform/ui/ui_text.h"

void LeadingZeros::on_late_frame() {
    const platform::UiText* from = padded.get();
    platform::UiText* to = digits.get();
    if (!from || !to) return;
    std::string_view text = from->text;
    // A zero on its own is the number.
    const std::size_t first = text.find_first_not_of('0');
    // "00120" becomes "120"; "000" keeps its last zero; empty text stays empty.
    text.remove_prefix(first == std::string_view::npos ? (text.empty() ? 0 : text.size() - 1) : first);
    if (to->text != text) to->text = text;
}
