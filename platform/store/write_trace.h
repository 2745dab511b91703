#pragma once

#include <string_view>

// For the kill test: with REALM_TRACE_WRITES set, every write of the store and of a save file
// is announced on stderr before it starts and acknowledged once it has landed, so a program
// that kills the game knows which writes must be on disk and which one was in flight.
namespace platform::write_trace {

bool enabled();
// "begin" or "done", the kind ("int", "float", "file"), the key or file name, the value.
void note(std::string_view phase, std::string_view kind, std::string_view name,
          std::string_view value);

}  // namespace platform::write_trace
