/*
 * Stores the text first, then passes the stored copy to the sink if one is set.
 */
#include "platform/clipboard.h"

namespace platform {

void Clipboard::set_text(std::string text) {
    text_ = std::move(text);
    if (sink_) sink_(*text_);
}

}  // namespace platform
