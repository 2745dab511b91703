/*
 * Gives the fuzz targets a temporary folder made on first use, and helpers that put the input
 * bytes into a file or a string. Asking for the folder also silences the log.
 */
#pragma once

#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/core/log.h"

// What the fuzz targets share: a scratch folder for the run, and a quiet log.
namespace fuzz {

inline const std::filesystem::path& scratch() {
    static const std::filesystem::path folder = [] {
        // mkdtemp replaces the six X's in place, so the pattern has to be a writable string.
        std::string pattern =
            (std::filesystem::temp_directory_path() / "realm-fuzz-XXXXXX").string();
        std::filesystem::path made = mkdtemp(pattern.data());
        platform::log::silencePrinter();
        return made;
    }();
    return folder;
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
