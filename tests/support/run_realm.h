#pragma once

#include <sys/wait.h>

#include <cstdio>
#include <string>

namespace testing_support {

// Runs the realm program built beside the tests and returns what it printed (both streams).
inline std::string runRealm(const std::string& arguments, int& exitCode) {
    std::string command = std::string(REALM_BINARY_PATH) + " " + arguments + " 2>&1 </dev/null";
    std::string output;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    while (pipe && fgets(buffer, sizeof buffer, pipe)) output += buffer;
    exitCode = pipe ? WEXITSTATUS(pclose(pipe)) : -1;
    return output;
}

}  // namespace testing_support
