#include "platform/core/content_library.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/engine.h"
#include "platform/core/json_text.h"
#include "platform/core/log.h"
#include "platform/core/safe_file.h"

namespace platform {

ContentLibrary::ContentLibrary(std::filesystem::path root) : root_(std::move(root)) {}

// Both kinds of slash are refused on every platform. A NUL is refused because file calls that take
// C strings would end the name there and lose the extension.
bool ContentLibrary::isPlainName(std::string_view name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find('/') == std::string_view::npos && name.find('\\') == std::string_view::npos &&
           name.find('\0') == std::string_view::npos;
}

std::filesystem::path ContentLibrary::scenePath(std::string_view n) const {
    return root_ / "scenes" / (std::string(n) + ".json");
}
std::filesystem::path ContentLibrary::templatePath(std::string_view n) const {
    return root_ / "templates" / (std::string(n) + ".json");
}
std::filesystem::path ContentLibrary::resourcePath(std::string_view n) const {
    return root_ / "resources" / (std::string(n) + ".json");
}
std::filesystem::path ContentLibrary::spritePath(std::string_view n) const {
    return root_ / "sprites" / (std::string(n) + ".png");
}
std::filesystem::path ContentLibrary::soundPath(std::string_view n) const {
    return root_ / "sounds" / (std::string(n) + ".wav");
}

std::string ContentLibrary::displayPath(const std::filesystem::path& path) const {
    // The library's own paths are made from its root: cut the root's parent off them as
    // written, without asking the file system (messages are made for every file a load reads).
    const std::filesystem::path base = root_.parent_path();
    if (!base.empty()) {
        std::filesystem::path lexical = path.lexically_relative(base);
        if (!lexical.empty() && *lexical.begin() != "..")
            return lexical.string();
    }
    std::error_code ec;
    auto rel = std::filesystem::relative(path, base, ec);
    return ec || rel.empty() ? path.string() : rel.string();
}

std::optional<nlohmann::json> ContentLibrary::readJson(const std::filesystem::path& path,
                                                       std::string& error) const {
    FileReadFailure failure;
    std::optional<std::string> text = readPlainFile(path, kMaxContentFileBytes, failure);
    if (!text) {
        error = displayPath(path) + ": " +
                (failure.missing ? std::string("cannot be opened (missing)")
                                 : "cannot be read: " + failure.what);
        return std::nullopt;
    }
    return parseJson(*text, path, error);
}

std::optional<nlohmann::json> ContentLibrary::parseJson(const std::string& text,
                                                        const std::filesystem::path& path,
                                                        std::string& error) const {
    std::string place, problem;
    auto json = parseJsonText<nlohmann::json>(text, place, problem);
    if (!json) {
        // Content errors read "file:line:column:", as compilers and editors show them.
        unsigned long line = 0, column = 0;
        if (std::sscanf(place.c_str(), "line %lu, column %lu", &line, &column) == 2)
            place = std::to_string(line) + ":" + std::to_string(column);
        error = displayPath(path) + ":" + place + ": not valid JSON: " + problem;
    }
    return json;
}

const std::vector<std::string>& ContentLibrary::buildList() {
    if (buildList_)
        return *buildList_;
    // Filled in before reading, so a failed read leaves an empty list that later calls return
    // without reading or logging again. A corrected file is not picked up by this library object.
    buildList_.emplace();
    std::string error;
    auto path = root_ / "build.json";
    auto json = readJson(path, error);
    if (!json) {
        log::error(error + " (it lists the scenes in build order: {\"scenes\": [\"First\", ...]})");
        return *buildList_;
    }
    if (!json->is_object() || !json->contains("scenes") || !(*json)["scenes"].is_array()) {
        log::error(displayPath(path) + ": expected {\"scenes\": [\"First\", ...]}");
        return *buildList_;
    }
    for (const auto& s : (*json)["scenes"]) {
        if (s.is_string()) {
            buildList_->push_back(s.get<std::string>());
        } else {
            // The bad entry is left out and the later scenes move up: ["A", 5, "B"] puts B at
            // build index 1.
            log::error(displayPath(path) + ": scene names must be texts, got " + s.dump());
        }
    }
    return *buildList_;
}

// The first match wins when a scene is listed twice; -1 means it is not in the list.
int ContentLibrary::buildIndex(std::string_view sceneName) {
    const auto& list = buildList();
    for (size_t i = 0; i < list.size(); ++i) {
        if (list[i] == sceneName)
            return static_cast<int>(i);
    }
    return -1;
}

void ContentLibrary::discardLater(nlohmann::json value) {
    if (!discarder_)
        discarder_ = std::make_unique<SideTask>();
    discarder_->wait();
    auto held = std::make_shared<nlohmann::json>(std::move(value));
    discarder_->start([held = std::move(held)]() mutable { held.reset(); });
}

// Only successful loads are cached, so a name that failed is read from disk again on the next
// call. The map owns the template and nothing here erases entries, so the returned pointer lasts
// as long as the library.
const Template* ContentLibrary::findTemplate(std::string_view name, std::string& error) {
    auto it = templates_.find(name);
    if (it != templates_.end())
        return it->second.get();
    if (!isPlainName(name)) {
        error = "the template name '" + std::string(name) + "' is not a plain name";
        return nullptr;
    }
    auto path = templatePath(name);
    auto json = readJson(path, error);
    if (!json)
        return nullptr;
    if (!json->is_object()) {
        error =
            displayPath(path) + ": a template is one object {\"name\": ..., \"components\": [...]}";
        return nullptr;
    }
    auto t = std::make_unique<Template>(
        Template{std::string(name), displayPath(path), std::move(*json)});
    // Taken before the move, which leaves t empty.
    const Template* result = t.get();
    templates_.emplace(std::string(name), std::move(t));
    return result;
}

// Null clears the reference and a value of the wrong type leaves it as it was. When the template
// cannot be used, the name is kept but resolved is null, which makes the reference test as false.
void FieldCodec<TemplateRef>::read(const nlohmann::json& v, TemplateRef& out, LoadContext& c) {
    if (v.is_null()) {
        out = TemplateRef();
        return;
    }
    if (!v.is_string()) {
        c.error("expected the name of a template, got " + describeJson(v));
        return;
    }
    std::string error;
    out.name = v.get<std::string>();
    out.resolved = c.engine().content().findTemplate(out.name, error);
    if (!out.resolved)
        c.error("the template '" + out.name + "' cannot be used: " + error);
}

template <class F>
static void readNamedFile(const nlohmann::json& v, std::string& out, LoadContext& c,
                          const char* what, F pathOf) {
    if (v.is_null()) {
        out.clear();
        return;
    }
    if (!v.is_string()) {
        c.error(std::string("expected the name of a ") + what + ", got " + describeJson(v));
        return;
    }
    out = v.get<std::string>();
    if (out.empty())
        return;
    auto path = pathOf(out);
    if (!ContentLibrary::isPlainName(out) || !std::filesystem::exists(path)) {
        c.error(std::string("no ") + what + " '" + out + "' (looked for " +
                c.engine().content().displayPath(path) + ")");
    } else if (auto kind = notAPlainFile(path)) {
        c.error(std::string("the ") + what + " '" + out +
                "' cannot be used: " + c.engine().content().displayPath(path) + ": " + *kind);
    }
}

void FieldCodec<SpriteRef>::read(const nlohmann::json& v, SpriteRef& out, LoadContext& c) {
    readNamedFile(v, out.name, c, "sprite",
                  [&](const std::string& n) { return c.engine().content().spritePath(n); });
}

void FieldCodec<SoundRef>::read(const nlohmann::json& v, SoundRef& out, LoadContext& c) {
    readNamedFile(v, out.name, c, "sound",
                  [&](const std::string& n) { return c.engine().content().soundPath(n); });
}

}  // namespace platform
