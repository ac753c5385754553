/*
 * Keeps GL texture names in a table of slots and hands out an index with a generation in place of
 * the name. Creating takes a slot from the free list or appends one; the later calls look their
 * handle up through live(), so a stale or null handle ends in false, 0, a zero size or no action.
 * The calls that create or write leave their texture bound to GL_TEXTURE_2D. GL's context must be
 * current for them, and for destruction.
 */
#include "platform/gl/texture_pool.h"

namespace platform::gl {
namespace {

// Acts on whichever texture is bound, so the caller binds first. Writing into existing storage
// works only for an equal size; otherwise the storage is specified anew.
void upload(const Image& image, bool same_size) {
    // Image rows run top to bottom and go up unflipped: v = 0 is the image's top row.
    if (same_size) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                        image.rgba.data());
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, image.width, image.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     image.rgba.data());
    }
}

// GL reads width * height * 4 bytes without knowing the vector's length, so a 3 by 2 image must
// hold exactly 24. The cast makes the product run in size_t instead of int.
bool usable(const Image& image) {
    return !image.empty() && image.rgba.size() == static_cast<std::size_t>(image.width) * image.height * 4;
}

}  // namespace

TexturePool::~TexturePool() {
    for (const Slot& slot : slots_) {
        if (slot.name != 0) glDeleteTextures(1, &slot.name);
    }
}

Texture TexturePool::create(const Image& image) {
    if (!usable(image)) return {};
    return make(image.width, image.height, image.rgba.data());
}

Texture TexturePool::create(int width, int height) {
    if (width <= 0 || height <= 0) return {};
    return make(width, height, nullptr);
}

Texture TexturePool::make(int width, int height, const void* pixels) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // GL's default minifying filter expects mipmaps; with none uploaded, the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);  // RGBA8 rows are always whole words
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);

    std::uint32_t index = 0;
    if (!free_.empty()) {
        index = free_.back();
        free_.pop_back();
    } else {
        index = static_cast<std::uint32_t>(slots_.size());
        slots_.emplace_back();
    }
    Slot& slot = slots_[index];
    slot.name = name;
    slot.size = {width, height};
    // A reused slot keeps the generation destroy() gave it: slot 3 first yields {3, 1}, and after
    // one destroy {3, 2}, which the old handle no longer matches.
    return {index, slot.generation};
}

bool TexturePool::update(Texture texture, const Image& image) {
    if (live(texture) == nullptr || !usable(image)) return false;
    Slot& slot = slots_[texture.index];
    glBindTexture(GL_TEXTURE_2D, slot.name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    const TextureSize size{image.width, image.height};
    upload(image, size == slot.size);
    // The next update compares against this size to choose between overwriting and reallocating.
    slot.size = size;
    return true;
}

bool TexturePool::update_region(Texture texture, int x, int y, const Image& image) {
    const Slot* slot = live(texture);
    if (slot == nullptr || !usable(image)) return false;
    if (x < 0 || y < 0 || x + image.width > slot->size.width || y + image.height > slot->size.height)
        return false;
    glBindTexture(GL_TEXTURE_2D, slot->name);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE,
                    image.rgba.data());
    return true;
}

void TexturePool::destroy(Texture texture) {
    // A second destroy of the same handle stops here, so an index can't enter the free list twice.
    if (live(texture) == nullptr) return;
    Slot& slot = slots_[texture.index];
    glDeleteTextures(1, &slot.name);
    slot.name = 0;
    slot.size = {};
    // Skip 0 on wrap-around: it would make the slot's next handle read as null.
    if (++slot.generation == 0) slot.generation = 1;
    free_.push_back(texture.index);
}

GLuint TexturePool::name(Texture texture) const {
    const Slot* slot = live(texture);
    return slot != nullptr ? slot->name : 0;
}

TextureSize TexturePool::size(Texture texture) const {
    const Slot* slot = live(texture);
    return slot != nullptr ? slot->size : TextureSize{};
}

const TexturePool::Slot* TexturePool::live(Texture texture) const {
    if (texture.generation == 0 || texture.index >= slots_.size()) return nullptr;
    const Slot& slot = slots_[texture.index];
    // A freed slot already carries its next handle's generation, so the name is tested as well.
    return slot.generation == texture.generation && slot.name != 0 ? &slot : nullptr;
}

}  // namespace platform::gl
