// Scene and template files: reading one must end in objects or errors, never in a crash.
#include <memory>

#include "fuzz_support.h"
#include "platform/core/engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Made once per process; build.json names the scene Fuzzed, the name asked for in the calls
    // below.
    static const std::filesystem::path content = [] {
        auto folder = fuzz::scratch() / "content";
        std::filesystem::create_directories(folder / "scenes");
        std::ofstream(folder / "build.json") << R"({"scenes": ["Fuzzed"]})";
        return folder;
    }();
    // The same bytes serve as scene and as template, so one input goes through both readers.
    fuzz::write(content / "scenes" / "Fuzzed.json", data, size);
    fuzz::write(content / "templates" / "Fuzzed.json", data, size);
    platform::EngineConfig config;
    config.contentFolder = content;
    config.dataFolder = fuzz::scratch() / "data";
    config.storeInMemory = true;
    platform::Engine engine(config);
    // Both checks come before the load, and one step of 1/60 s follows it so that what was loaded
    // also runs.
    engine.checkScene("Fuzzed");
    engine.checkTemplate("Fuzzed");
    engine.loadScene("Fuzzed");
    engine.step(1.0f / 60);
    return 0;
}
