/*
 * Runs one text field at a time: begin stores the text and callbacks, edits pass the whole text to
 * changed_, and finish and cancel both end in close.
 */
#include "platform/text_entry.h"

namespace platform {

void TextEntry::begin(std::string text, std::size_t max_bytes, Changed changed, Done done) {
    if (!available()) return;
    if (open_) cancel();
    open_ = true;
    text_ = std::move(text);
    max_bytes_ = max_bytes;
    changed_ = std::move(changed);
    done_ = std::move(done);
    keyboard(true);
    if (changed_) changed_(text_);
}

void TextEntry::type(std::string_view text) {
    if (!open_ || text.empty()) return;
    // Whole characters only: a character that does not fit is left out.
    for (std::size_t at = 0; at < text.size();) {
        std::size_t length = 1;
        while (at + length < text.size() && (static_cast<unsigned char>(text[at + length]) & 0xC0) == 0x80)
            ++length;
        // With 15 of 16 bytes used, a two-byte character makes 17 and ends the loop, dropping
        // shorter ones after it too.
        if (text_.size() + length > max_bytes_) break;
        text_.append(text.substr(at, length));
        at += length;
    }
    if (changed_) changed_(text_);
}

void TextEntry::replace(std::string_view text) {
    if (!open_) return;
    text_.clear();
    type(text);
}

void TextEntry::erase() {
    if (!open_ || text_.empty()) return;
    // Steps back over continuation bytes to the lead byte: for 61 C3 A9, end goes from 2 to 1,
    // leaving 61.
    std::size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80) --end;
    text_.resize(end);
    if (changed_) changed_(text_);
}

void TextEntry::finish() {
    if (open_) close(text_);
}

void TextEntry::cancel() {
    if (open_) close(std::nullopt);
}

void TextEntry::close(std::optional<std::string> result) {
    open_ = false;
    keyboard(false);
    // Moved out and called last, so a handler may call begin without its new callbacks being
    // cleared here.
    Done done = std::move(done_);
    changed_ = nullptr;
    if (done) done(std::move(result));
}

}  // namespace platform
