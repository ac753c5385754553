#pragma once
// Which of the game's two typefaces a label uses; the backend maps each role to a loaded font.

namespace platform {

enum class FontRole { label, title };

}  // namespace platform
