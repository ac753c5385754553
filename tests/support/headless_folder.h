#pragma once
// A folder of its own under the test's temporary folder, removed with the object, in which the real
// executable plays a script headless: what a player's launch leaves behind (its store, replays, files)
// stays there for the test to read.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace test_support {

// A launch's exit status, its output, and the JSON of its lines that begin with a given prefix.
struct Launch {
    int status = -1;
    std::string out;
    std::string err;

    std::vector<nlohmann::json> json_lines(const std::string& prefix) const {
        std::vector<nlohmann::json> found;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(prefix, 0) == 0)
                found.push_back(nlohmann::json::parse(line.substr(prefix.size())));
        return found;
    }
    std::vector<nlohmann::json> dumps() const { return json_lines("dump: "); }
    std::vector<std::string> lines_starting(const std::string& prefix) const {
        std::vector<std::string> found;
        std::istringstream lines(out);
        for (std::string line; std::getline(lines, line);)
            if (line.rfind(prefix, 0) == 0) found.push_back(line);
        return found;
    }
};

class HeadlessFolder {
  public:
    explicit HeadlessFolder(const std::string& stem) {
        static std::atomic<int> counter{0};
        path_ = std::filesystem::path(::testing::TempDir()) /
                (stem + "_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::create_directories(path_);
    }
    ~HeadlessFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    HeadlessFolder(const HeadlessFolder&) = delete;
    HeadlessFolder& operator=(const HeadlessFolder&) = delete;

    std::string at(const std::string& name) const { return (path_ / name).string(); }
    bool has(const std::string& name) const { return std::filesystem::exists(path_ / name); }
    void write(const std::string& name, const std::string& text) const {
        std::ofstream(path_ / name, std::ios::binary) << text;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

    // The script played headless from this folder. `extra` is appended to the command line as it stands:
    // callers pass only their own fixed options, and any outside text through a file.
    Launch play(const std::string& script, const std::string& options, const std::string& extra = "") const {
        write("script.txt", script);
        const std::string command = "cd '" + path_.string() + "' && '" + BLOCKFALL_BINARY +
                                    "' --headless --script script.txt " + options + extra +
                                    " >out.txt 2>err.txt";
        const int raw = std::system(command.c_str());
        Launch launch;
        launch.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
        launch.out = read("out.txt");
        launch.err = read("err.txt");
        return launch;
    }

  private:
    std::filesystem::path path_;
};

}  // namespace test_support
