// Save files: any bytes read as values or as a damaged file set aside; what was read writes
// back and reads again the same.
#include <cstdlib>

#include "fuzz_support.h"
#include "platform/store/save_files.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto folder = fuzz::scratch() / "saves";
    std::filesystem::remove_all(folder);
    fuzz::write(folder / "SavedPrefabs.txt", data, size);
    std::map<std::string, int, std::less<>> ints;
    std::map<std::string, platform::Placement, std::less<>> placements;
    {
        platform::SaveFiles files(folder);
        if (!files.exists("SavedPrefabs.txt"))
            return 0;
        for (const std::string& tag : files.placementTags("SavedPrefabs.txt"))
            placements.emplace(tag, *files.readPlacement("SavedPrefabs.txt", tag));
        int count = files.readInt("SavedPrefabs.txt", "prefabCount", 0);
        ints.emplace("prefabCount", count);
        if (!files.replaceAll("SavedPrefabs.txt", ints, placements))
            return 0;  // refused with a logged reason: nothing to read back
    }
    platform::SaveFiles reread(folder);
    if (reread.readInt("SavedPrefabs.txt", "prefabCount", -7) != ints["prefabCount"])
        std::abort();
    for (const auto& [tag, placement] : placements) {
        auto back = reread.readPlacement("SavedPrefabs.txt", tag);
        if (!back || !(*back == placement))
            std::abort();
    }
    return 0;
}
