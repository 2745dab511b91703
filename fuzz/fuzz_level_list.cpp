// The level list: any text gives a list or errors naming the file, and a list that reads is
// checked against the shipped scenes as the content check does.
#include "battle/level_data.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Engine& engine = fuzz::contentEngine();
    const auto path = engine.content().resourcePath(battle::kLevelDataName);
    std::string error;
    auto json = engine.content().parseJson(fuzz::text(data, size), path, error);
    if (!json)
        return 0;
    battle::LevelData list;
    if (!engine.resources().read(battle::kLevelDataName, *json, list).empty())
        return 0;
    std::vector<std::string> warnings;
    if (battle::levelDataFaults(engine, list, &warnings).empty()) {
        for (int i = 0; i < list.levelCount(); ++i)
            (void)list.label(i);
    }
    return 0;
}
