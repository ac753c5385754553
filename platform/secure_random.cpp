#include "platform/secure_random.h"

#include <unistd.h>

#include <algorithm>

namespace platform {

bool secure_random(std::span<std::uint8_t> out) {
    // getentropy gives at most 256 bytes a call.
    for (std::size_t done = 0; done < out.size();) {
        const std::size_t part = std::min<std::size_t>(256, out.size() - done);
        if (getentropy(out.data() + done, part) != 0) return false;
        done += part;
    }
    return true;
}

}  // namespace platform
