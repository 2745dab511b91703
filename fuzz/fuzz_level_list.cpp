// The level list: any bytes give a list or errors naming the file.
#include "battle/level_data.h"
#include "fuzz_support.h"
#include "platform/core/engine.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Runs for the first input only and is kept for the process. The build.json lists no scenes,
    // so the level file is what changes between inputs.
    static const std::filesystem::path content = [] {
        auto folder = fuzz::scratch() / "content";
        std::filesystem::create_directories(folder / "scenes");
        std::ofstream(folder / "build.json") << R"({"scenes": []})";
        return folder;
    }();
    fuzz::write(content / "resources" / "Level data.json", data, size);
    platform::EngineConfig config;
    config.contentFolder = content;
    config.dataFolder = fuzz::scratch() / "data";
    config.storeInMemory = true;
    platform::Engine engine(config);
    if (auto list = battle::loadLevelData(engine)) {
        // A list that loads must also yield a label for each index below levelCount(); the text is
        // dropped.
        for (int i = 0; i < list->levelCount(); ++i)
            (void)list->label(i);
    }
    return 0;
}
