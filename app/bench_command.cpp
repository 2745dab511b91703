/*
 * Finds the benchmark programs beside the running executable and runs them one after another as
 * child processes that write straight to the terminal. With a filter, each program is first asked
 * to list its matching tests and is passed over when it has none. One failing program does not
 * stop the rest; it only turns the final exit code to 1.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "commands.h"

namespace {
// Whether the program has a benchmark whose name matches the filter (Google Benchmark's regex).
bool hasBenchmarkMatching(const std::filesystem::path& program, const std::string& filter) {
    int out[2];
    // Without a pipe the question cannot be asked, so the answer is yes and the program is run
    // rather than silently skipped.
    if (pipe(out) != 0)
        return true;
    pid_t pid = fork();
    if (pid == 0) {
        // Both streams go into the pipe, so the "Failed to match" text is found whichever one it
        // is written to, and the listing stays off the terminal.
        dup2(out[1], STDOUT_FILENO);
        dup2(out[1], STDERR_FILENO);
        close(out[0]);
        close(out[1]);
        std::string filterArg = "--benchmark_filter=" + filter;
        std::string list = "--benchmark_list_tests=true";
        execl(program.c_str(), program.c_str(), list.c_str(), filterArg.c_str(),
              static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit leaves the stdio buffers copied from the parent
        // unflushed, and the non-zero status reads as no match.
        _exit(127);
    }
    // The parent has to close its own write end, or the read loop would never see the end of the
    // data and would hang.
    close(out[1]);
    std::string listed;
    char buffer[512];
    ssize_t n;
    // The pipe is emptied before waitpid: a child with more output than the pipe holds would block
    // on writing while the parent waited for it to exit.
    while ((n = read(out[0], buffer, sizeof buffer)) > 0)
        listed.append(buffer, static_cast<size_t>(n));
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 && !listed.empty() &&
           listed.find("Failed to match") == std::string::npos;
}
}  // namespace

// Runs every bench_* program built next to this one, passing a name filter through.
int benchCommand(int argc, char** argv) {
    // The link gives the executable's real path, whatever the working folder or the way the
    // program was started.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    std::vector<std::filesystem::path> programs;
    for (const auto& entry : std::filesystem::directory_iterator(self.parent_path())) {
        if (entry.path().filename().string().starts_with("bench_") && entry.is_regular_file()) {
            programs.push_back(entry.path());
        }
    }
    // Directory order is unspecified, so sorting gives the same order on every run.
    std::sort(programs.begin(), programs.end());
    if (programs.empty()) {
        std::fprintf(
            stderr,
            "realm bench: no benchmark programs next to %s; build them with ./realm build\n",
            self.c_str());
        return 1;
    }
    std::string filter = argc > 2 ? argv[2] : "";
    int failures = 0;
    int ran = 0;
    for (const auto& program : programs) {
        if (!filter.empty() && !hasBenchmarkMatching(program, filter))
            continue;
        ++ran;
        std::printf("== %s\n", program.filename().c_str());
        // The heading is flushed now, or it could appear after the child's output when stdout is
        // not a terminal.
        std::fflush(stdout);
        std::vector<std::string> args{program.string()};
        if (argc > 2)
            args.push_back(std::string("--benchmark_filter=") + argv[2]);
        // These pointers lead into the strings of args, which must not change until execv has run.
        // The null pointer added last ends the list.
        std::vector<char*> cargs;
        for (auto& a : args)
            cargs.push_back(a.data());
        cargs.push_back(nullptr);
        pid_t pid = fork();
        if (pid == 0) {
            execv(cargs[0], cargs.data());
            _exit(127);
        }
        int status = 0;
        waitpid(pid, &status, 0);
        // A child ended by a signal counts as failed, just like one with a non-zero status,
        // including 127 when execv could not start it.
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ++failures;
    }
    // Only a filter can lead here, since an empty program list has returned earlier.
    if (ran == 0) {
        std::fprintf(stderr,
                     "realm bench: no benchmark matches '%s'; `realm bench` lists them all\n",
                     filter.c_str());
        return 1;
    }
    return failures == 0 ? 0 : 1;
}
