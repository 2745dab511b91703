// Input scripts: any text parses to steps or one error naming the line.
#include "fuzz_support.h"
#include "platform/core/input_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string error;
    auto steps = platform::ScriptedInput::parse(fuzz::text(data, size), "fuzzed", error);
    if (!steps && error.empty())
        std::abort();
    return 0;
}
