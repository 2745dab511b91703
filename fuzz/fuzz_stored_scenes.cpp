// Stored values and a save file fed into the real campaign map or a battle, stepped a few
// frames: figures at the ends of the integer range and NaN floats must never reach undefined
// behaviour (the sanitizers stop the run at the first overflow).
//
// An input is text: an optional first line "scene NAME" (the map unless NAME is a battle of
// the list below), rows "int KEY VALUE" or "float KEY VALUE", then a line "file" and the bytes
// of the scene's save file (the map's villages, a battle's last army).
#include <charconv>
#include <string_view>

#include "fuzz_support.h"
#include "platform/core/engine.h"
#include "platform/store/stored_values.h"

namespace {

struct SceneFile {
    std::string_view scene;
    std::string_view saveFile;
};
constexpr SceneFile kScenes[] = {
    {"Campaing", "SavedPrefabs.txt"},
    {"Green valley", "Last army - Green valley.txt"},
    {"Undead marsh", "Last army - Undead marsh.txt"},
};

std::string_view nextLine(std::string_view& rest) {
    size_t end = rest.find('\n');
    std::string_view line = rest.substr(0, end);
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    return line;
}

void storeRow(platform::StoredValues& store, std::string_view line) {
    size_t keyStart = line.find(' ');
    size_t valueStart = line.rfind(' ');
    if (keyStart == std::string_view::npos || valueStart <= keyStart)
        return;
    std::string key(line.substr(keyStart + 1, valueStart - keyStart - 1));
    std::string_view text = line.substr(valueStart + 1);
    if (line.starts_with("int ")) {
        int value = 0;
        if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc())
            store.writeInt(key, value);
    } else if (line.starts_with("float ")) {
        float value = 0;
        if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc())
            store.writeFloat(key, value);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    const SceneFile* scene = &kScenes[0];
    if (rest.starts_with("scene ")) {
        std::string_view name = nextLine(rest).substr(6);
        for (const SceneFile& s : kScenes) {
            if (s.scene == name)
                scene = &s;
        }
    }

    auto folder = fuzz::scratch() / "data";
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    platform::EngineConfig config;
    config.dataFolder = folder;
    config.storeInMemory = true;
    platform::Engine engine(config);
    while (!rest.empty()) {
        std::string_view line = nextLine(rest);
        if (line == "file") {
            fuzz::write(folder / scene->saveFile, reinterpret_cast<const uint8_t*>(rest.data()),
                        rest.size());
            break;
        }
        storeRow(engine.store(), line);
    }
    engine.loadScene(scene->scene);
    for (int frame = 0; frame < 4; ++frame)
        engine.step(1.0f / 60);
    // A long frame: what runs on timers (taxes, marches, cooldowns) comes due at once.
    engine.step(6.0f);
    engine.step(1.0f / 60);
    return 0;
}
