#include "platform/gl/program_binaries.h"

#include <cstdio>
#include <cstring>
#include <fstream>
#include <system_error>

#include "platform/log.h"

#if !defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#include <unistd.h>
#endif

namespace platform::gl {

#if defined(__EMSCRIPTEN__)

// WebGL has no program binaries: nothing is kept, and every program is compiled.
std::string ProgramBinaries::key_of(std::initializer_list<std::string_view>) {
    return {};
}
bool ProgramBinaries::load(GLuint, const std::string&) {
    return false;
}
void ProgramBinaries::store(GLuint, const std::string&) {
}

#else

namespace {

constexpr char kMagic[] = "blockfall programs 1\n";
constexpr std::uintmax_t kMaxFileBytes = 8u << 20;  // a few programs of a few kilobytes each
constexpr std::uint32_t kMaxField = 4u << 20;

std::uint64_t fnv1a(std::string_view text, std::uint64_t hash = 14695981039346656037ull) {
    for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    return hash;
}

std::string gl_string(GLenum name) {
    const GLubyte* text = glGetString(name);
    return text != nullptr ? reinterpret_cast<const char*>(text) : "";
}

// Bounded: a lost context may keep saying so.
void clear_errors() {
    for (int i = 0; i < 8 && glGetError() != GL_NO_ERROR; ++i) {
    }
}

// The driver part of a key: all but the sources' hash after the last '|'.
std::string_view driver_of(std::string_view key) {
    return key.substr(0, key.rfind('|'));
}

void put_u32(std::string& out, std::uint32_t value) {
    out.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Reads fields off the front of a file's bytes; false once anything is out of bounds.
class Fields {
  public:
    explicit Fields(std::string_view bytes) : bytes_(bytes) {}
    bool done() const { return bytes_.empty(); }
    bool u32(std::uint32_t& value) {
        if (bytes_.size() < sizeof value) return false;
        std::memcpy(&value, bytes_.data(), sizeof value);
        bytes_.remove_prefix(sizeof value);
        return true;
    }
    bool text(std::string_view& value) {
        std::uint32_t size = 0;
        if (!u32(size) || size > kMaxField || size > bytes_.size()) return false;
        value = bytes_.substr(0, size);
        bytes_.remove_prefix(size);
        return true;
    }

  private:
    std::string_view bytes_;
};

}  // namespace

std::string ProgramBinaries::key_of(std::initializer_list<std::string_view> parts) {
    // The driver checks its binaries too; the key keeps one driver's binaries from being offered to
    // another, and old sources' binaries from standing in for new ones.
    const std::string driver =
        gl_string(GL_VENDOR) + "|" + gl_string(GL_RENDERER) + "|" + gl_string(GL_VERSION);
    std::uint64_t sources = fnv1a({});
    for (const std::string_view part : parts) sources = fnv1a("\x1f", fnv1a(part, sources));
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(sources));
    return driver + "|" + hex;
}

bool ProgramBinaries::available() {
    if (available_ < 0) {
        GLint formats = 0;
        glGetIntegerv(GL_NUM_PROGRAM_BINARY_FORMATS, &formats);
        clear_errors();  // an OpenGL ES 2.0 context does not know the query
        available_ = !file_.empty() && formats > 0 ? 1 : 0;
    }
    return available_ == 1;
}

bool ProgramBinaries::load(GLuint program, const std::string& key) {
    if (!available()) return false;
    read();
    const auto found = binaries_.find(key);
    if (found == binaries_.end()) return false;
    const Binary& binary = found->second;
    glProgramBinary(program, binary.format, binary.data.data(), static_cast<GLsizei>(binary.data.size()));
    GLint linked = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &linked);
    clear_errors();
    if (linked != GL_TRUE) {
        binaries_.erase(found);  // another driver build: compiled, and stored again
        return false;
    }
    ++loads_;
    return true;
}

void ProgramBinaries::store(GLuint program, const std::string& key) {
    if (!available()) return;
    read();
    GLint length = 0;
    glGetProgramiv(program, GL_PROGRAM_BINARY_LENGTH, &length);
    if (length <= 0 || static_cast<std::uint32_t>(length) > kMaxField) return;
    Binary binary;
    binary.data.resize(static_cast<std::size_t>(length));
    GLsizei written = 0;
    glGetProgramBinary(program, length, &written, &binary.format, binary.data.data());
    if (glGetError() != GL_NO_ERROR || written <= 0) return;
    binary.data.resize(static_cast<std::size_t>(written));
    // The file holds one driver's programs: another driver's (an older version) would only grow it.
    std::erase_if(binaries_, [&](const auto& kept) { return driver_of(kept.first) != driver_of(key); });
    binaries_[key] = std::move(binary);
    write();
}

void ProgramBinaries::read() {
    if (read_) return;
    read_ = true;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file_, error)) return;  // the first start, or no cache at all
    const std::uintmax_t size = std::filesystem::file_size(file_, error);
    std::string bytes;
    if (!error && size <= kMaxFileBytes) {
        std::ifstream in(file_, std::ios::binary);
        bytes.resize(static_cast<std::size_t>(size));
        if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()))) bytes.clear();
    }
    const std::string_view magic(kMagic, sizeof kMagic - 1);
    bool sound = std::string_view(bytes).substr(0, magic.size()) == magic;
    std::map<std::string, Binary> found;
    Fields fields(sound ? std::string_view(bytes).substr(magic.size()) : std::string_view());
    while (sound && !fields.done()) {
        std::string_view key, data;
        std::uint32_t format = 0;
        sound = fields.text(key) && fields.u32(format) && fields.text(data);
        if (sound) found[std::string(key)] = Binary{format, std::vector<char>(data.begin(), data.end())};
    }
    if (!sound) {
        log::warning("shader cache " + file_.string() + " is damaged; the shaders are compiled instead");
        return;
    }
    binaries_ = std::move(found);
}

void ProgramBinaries::write() {
    std::string bytes(kMagic, sizeof kMagic - 1);
    for (const auto& [key, binary] : binaries_) {
        put_u32(bytes, static_cast<std::uint32_t>(key.size()));
        bytes += key;
        put_u32(bytes, binary.format);
        put_u32(bytes, static_cast<std::uint32_t>(binary.data.size()));
        bytes.append(binary.data.data(), binary.data.size());
    }
    // Whole or not at all: a file cut short by a crash would only be compiled over, but need not be.
    std::error_code error;
    std::filesystem::create_directories(file_.parent_path(), error);
    // Named after this process: two games starting at once each write a whole file of their own.
    const std::filesystem::path temporary = file_.string() + "." + std::to_string(::getpid()) + ".new";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out.flush()) {
            log::info("shader cache " + file_.string() +
                      " cannot be written; the shaders compile each start");
            std::filesystem::remove(temporary, error);
            return;
        }
    }
    std::filesystem::rename(temporary, file_, error);
    if (error) std::filesystem::remove(temporary, error);
}

#endif

}  // namespace platform::gl
