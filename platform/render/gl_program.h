#pragma once

#include <string>

namespace platform {

// A program of GLSL 3.30 from a vertex and a fragment source, each preceded by `defines`.
// 0 with `error` set when either does not compile or they do not link.
unsigned linkProgram(const std::string& defines, const char* vertex, const char* fragment,
                     std::string& error);

}  // namespace platform
