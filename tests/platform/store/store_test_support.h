#pragma once

#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace platform::testing {

// A fresh folder for one test, removed with everything in it afterwards.
class TempFolder {
public:
    TempFolder() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "realm-store-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void writeBytes(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary) << bytes;
}

// Every file name in `folder`, sorted, one per line.
inline std::string listFolder(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    std::string all;
    for (const auto& n : names)
        all += n + "\n";
    return all;
}

// Runs `work` in a forked child. The child calls `acknowledge(step)` after each step has
// returned; once `acksBeforeKill` steps are acknowledged the parent waits `extraMicros` more and
// kills the child with SIGKILL, so the kill lands at a varied point, often inside a step.
// Returns the highest acknowledged step, or -1 when there was none.
inline int runAndKill(const std::function<void(const std::function<void(int)>&)>& work,
                      int acksBeforeKill, int extraMicros) {
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    pid_t child = fork();
    if (child < 0)
        throw std::runtime_error("fork failed");
    if (child == 0) {
        close(fds[0]);
        work([&](int step) {
            if (write(fds[1], &step, sizeof step) != static_cast<ssize_t>(sizeof step))
                _exit(3);
        });
        _exit(0);
    }
    close(fds[1]);
    int last = -1;
    int received = 0;
    auto readOne = [&] {
        int step;
        if (read(fds[0], &step, sizeof step) != static_cast<ssize_t>(sizeof step))
            return false;
        last = step;
        ++received;
        return true;
    };
    while (received < acksBeforeKill && readOne()) {
    }
    usleep(static_cast<useconds_t>(extraMicros));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    // Steps acknowledged just before the kill are still in the pipe, and count.
    while (readOne()) {
    }
    close(fds[0]);
    return last;
}

}  // namespace platform::testing
