#pragma once
// Linked programs kept in a file as the driver's own binaries, so that a start after the first loads
// them instead of compiling GLSL again: a few milliseconds of the start-up with a software driver. It
// is a cache: a file that is missing, damaged, or written for another driver or other sources is
// passed over, and the programs are compiled and written anew. Only where the driver offers program
// binaries (GL ES 3, GL 4.1); the web never does.

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/gl/gl.h"

namespace platform::gl {

class ProgramBinaries final {
  public:
    // An empty path keeps nothing.
    explicit ProgramBinaries(std::filesystem::path file) : file_(std::move(file)) {}

    // The key of a program built from these parts (its sources, its attribute bindings) with the
    // current context's driver.
    static std::string key_of(std::initializer_list<std::string_view> parts);

    // Links program from the binary stored under key. False when there is none the driver takes: the
    // program must then be built from source.
    bool load(GLuint program, const std::string& key);
    // Keeps the linked program's binary under key, and writes the file.
    void store(GLuint program, const std::string& key);

    std::uint64_t loads() const { return loads_; }

  private:
    struct Binary {
        GLenum format = 0;
        std::vector<char> data;
    };

    bool available();
    void read();
    void write();

    std::filesystem::path file_;
    std::map<std::string, Binary> binaries_;
    bool read_ = false;
    int available_ = -1;  // unknown until a context is asked
    std::uint64_t loads_ = 0;
};

}  // namespace platform::gl
