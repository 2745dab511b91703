/*
 * Validates a whole content folder and gathers the problems into one list instead of stopping at
 * the first: the build list, then scene and template files, then the registered checks. Scenes and
 * templates go to the engine by file stem, while a registered check gets the engine and returns
 * its own messages. Folder listings are sorted, because a directory iterator gives no fixed order
 * and the report would otherwise vary between machines.
 */
#include "platform/core/content_checks.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/json_text.h"

namespace platform {

// A function-local static exists from its first use, so static initialisers in other source files
// can register before main runs.
std::vector<ContentCheck>& contentChecks() {
    static std::vector<ContentCheck> list;
    return list;
}

// The constant true lets a call initialise a static variable. Names are not compared, so
// registering one twice runs it twice.
bool registerContentCheck(std::string name, std::function<std::vector<std::string>(Engine&)> run) {
    contentChecks().push_back({std::move(name), std::move(run)});
    return true;
}

static std::vector<std::string> stems(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    if (!std::filesystem::is_directory(folder, ec)) return names;
    for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
        if (entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::vector<std::filesystem::path> contentFiles(Engine& engine, std::string_view folder,
                                                std::string_view extension) {
    std::vector<std::filesystem::path> files;
    std::error_code ec;
    auto path = engine.content().root() / folder;
    if (!std::filesystem::is_directory(path, ec))
        return files;
    for (const auto& entry : std::filesystem::directory_iterator(path, ec)) {
        if (entry.path().extension() == extension)
            files.push_back(entry.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

// The count includes build.json even when it cannot be read, and one for each registered check: 3
// scenes, 2 templates and 1 check give 7.
std::vector<std::string> validateContent(Engine& engine, int* filesChecked) {
    std::vector<std::string> errors;
    int files = 0;
    auto& content = engine.content();
    auto add = [&](const std::vector<std::string>& more) { errors.insert(errors.end(), more.begin(), more.end()); };

    std::string buildError;
    auto buildPath = content.root() / "build.json";
    ++files;
    if (!content.readJson(buildPath, buildError)) {
        errors.push_back(buildError);
    } else {
        const auto& list = content.buildList();
        if (list.empty()) errors.push_back(content.displayPath(buildPath) + ": lists no scene");
        for (size_t i = 0; i < list.size(); ++i) {
            if (!std::filesystem::exists(content.scenePath(list[i]))) {
                errors.push_back(content.displayPath(buildPath) + ": scene " + std::to_string(i) + " '" + list[i] +
                                 "' has no file " + content.displayPath(content.scenePath(list[i])));
            }
        }
    }
    for (const auto& scene : stems(content.root() / "scenes")) {
        ++files;
        add(engine.checkScene(scene));
    }
    for (const auto& t : stems(content.root() / "templates")) {
        ++files;
        add(engine.checkTemplate(t));
    }
    for (const auto& check : contentChecks()) {
        // add runs only once the check has returned, so a check that stops midway leaves the
        // single message below and none of its partial results.
        ++files;
        std::string problem;
        if (!readJsonGuarded([&] { add(check.run(engine)); }, problem))
            errors.push_back("the check of the " + check.name +
                             " stopped at a value of the wrong kind: " + problem);
    }
    if (filesChecked) *filesChecked = files;
    return errors;
}

}  // namespace platform
