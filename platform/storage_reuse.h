#pragma once
// Whether the scene keeps removed objects' and components' storage for new ones. Not under the address
// sanitizer: there every object and component is the heap's own, which then sees a use after removal.

namespace platform {

#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kReuseStorage = false;
#else
inline constexpr bool kReuseStorage = true;
#endif

}  // namespace platform
