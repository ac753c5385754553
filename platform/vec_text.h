#pragma once
// The default text form of a float triple for log lines: "(1.00, -2.50, 0.00)".

#include <string>

#include "platform/math.h"

namespace platform {

std::string to_text(Vec3 v);

}  // namespace platform
