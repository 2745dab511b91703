#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;

// Checks of content beyond scenes and templates (data assets such as the level list), run by
// `realm validate-content`. Each returns its errors, every one naming the file and the place.
struct ContentCheck {
    std::string name;
    std::function<std::vector<std::string>(Engine&)> run;
};

std::vector<ContentCheck>& contentChecks();
bool registerContentCheck(std::string name, std::function<std::vector<std::string>(Engine&)> run);

// The files of one content subfolder with the extension (".png"), sorted; none when the folder
// is missing.
std::vector<std::filesystem::path> contentFiles(Engine& engine, std::string_view folder,
                                                std::string_view extension);

// Every scene, template and registered check of the engine's content folder.
std::vector<std::string> validateContent(Engine& engine, int* filesChecked = nullptr);

}  // namespace platform
