#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "commands.h"

// Runs every bench_* program built next to this one, passing a name filter through.
int benchCommand(int argc, char** argv) {
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe");
    std::vector<std::filesystem::path> programs;
    for (const auto& entry : std::filesystem::directory_iterator(self.parent_path())) {
        if (entry.path().filename().string().starts_with("bench_") && entry.is_regular_file()) {
            programs.push_back(entry.path());
        }
    }
    std::sort(programs.begin(), programs.end());
    if (programs.empty()) {
        std::fprintf(
            stderr,
            "realm bench: no benchmark programs next to %s; build them with ./realm build\n",
            self.c_str());
        return 1;
    }
    int failures = 0;
    for (const auto& program : programs) {
        std::printf("== %s\n", program.filename().c_str());
        std::fflush(stdout);
        std::vector<std::string> args{program.string()};
        if (argc > 2)
            args.push_back(std::string("--benchmark_filter=") + argv[2]);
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
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
            ++failures;
    }
    return failures == 0 ? 0 : 1;
}
