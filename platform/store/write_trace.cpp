/*
 * Formats write records as tab-separated lines on stderr; note() prints whether or not enabled()
 * is true, so the check is left to the caller.
 */
#include "platform/store/write_trace.h"

#include <cstdio>
#include <cstdlib>

namespace platform::write_trace {

bool enabled() {
    // Read once, on the first call; a variable set to an empty string counts as off.
    static const bool on = [] {
        const char* value = std::getenv("REALM_TRACE_WRITES");
        return value && *value;
    }();
    return on;
}

void note(std::string_view phase, std::string_view kind, std::string_view name,
          std::string_view value) {
    std::fprintf(stderr, "realm-write\t%.*s\t%.*s\t%.*s\t%.*s\n", static_cast<int>(phase.size()),
                 phase.data(), static_cast<int>(kind.size()), kind.data(),
                 static_cast<int>(name.size()), name.data(), static_cast<int>(value.size()),
                 value.data());
    std::fflush(stderr);
}

}  // namespace platform::write_trace
