#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"

// What the fuzz targets share: a scratch folder for the run, and a quiet log.
namespace fuzz {

inline const std::filesystem::path& scratch() {
    static const std::filesystem::path folder = [] {
        // Memory-backed where there is one: a target that must write its file would otherwise
        // spend its time (and the disk's) on writes no reader cares about.
        std::error_code ec;
        std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec)
                                         ? std::filesystem::path("/dev/shm")
                                         : std::filesystem::temp_directory_path();
        std::string pattern = (base / "realm-fuzz-XXXXXX").string();
        std::filesystem::path made = mkdtemp(pattern.data());
        platform::log::silencePrinter();
        return made;
    }();
    return folder;
}

// One engine on the shipped content for every input of a target that only checks content: what
// it reads stays cached, and a check leaves nothing behind in it.
inline platform::Engine& contentEngine() {
    static platform::Engine* engine = [] {
        scratch();
        platform::EngineConfig config;
        config.dataFolder = scratch() / "data";
        config.storeInMemory = true;
        return new platform::Engine(config);
    }();
    return *engine;
}

inline void write(const std::filesystem::path& file, const uint8_t* data, size_t size) {
    // An ofstream makes no folders, so the parents come first; trunc drops what a longer earlier
    // input left.
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::string text(const uint8_t* data, size_t size) {
    return std::string(reinterpret_cast<const char*>(data), size);
}

}  // namespace fuzz
