#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/side_task.h"

namespace platform {

// An object tree that is created at run time (content/templates/NAME.json).
struct Template {
    std::string name;
    std::string file;
    nlohmann::json root;
};

// The game's content folder: scenes, templates, the build list, resources, sprites and sounds.
class ContentLibrary {
public:
    explicit ContentLibrary(std::filesystem::path root);

    const std::filesystem::path& root() const { return root_; }
    // Scene names in build order (content/build.json); empty, with an error logged, when the
    // list cannot be read.
    const std::vector<std::string>& buildList();
    int buildIndex(std::string_view sceneName);
    std::filesystem::path scenePath(std::string_view sceneName) const;
    std::filesystem::path templatePath(std::string_view templateName) const;
    std::filesystem::path resourcePath(std::string_view resourceName) const;
    std::filesystem::path spritePath(std::string_view spriteName) const;
    std::filesystem::path soundPath(std::string_view soundName) const;
    // The path relative to the content folder's parent, as messages show it.
    std::string displayPath(const std::filesystem::path& path) const;

    // nullptr and `error` set ("file:line:column: what") when missing or not valid JSON.
    const Template* findTemplate(std::string_view name, std::string& error);
    std::optional<nlohmann::json> readJson(const std::filesystem::path& path,
                                           std::string& error) const;
    // The parse half of readJson, for text already in memory that stands for `path`.
    std::optional<nlohmann::json> parseJson(const std::string& text,
                                            const std::filesystem::path& path,
                                            std::string& error) const;
    // Frees a value read on a side thread: a scene's takes milliseconds that its load need not
    // wait for. The library waits for it when it goes, or when the next one is handed over.
    void discardLater(nlohmann::json value);

    // Content names become file names: plain names only, no folders and no "..".
    static bool isPlainName(std::string_view name);

private:
    std::filesystem::path root_;
    std::optional<std::vector<std::string>> buildList_;
    std::map<std::string, std::unique_ptr<Template>, std::less<>> templates_;
    std::unique_ptr<SideTask> discarder_;  // last: it finishes before the rest goes
};

// A template named in content, loaded when the content is read.
struct TemplateRef {
    std::string name;
    const Template* resolved = nullptr;
    explicit operator bool() const { return resolved != nullptr; }
};

// A picture in content/sprites (NAME.png) and a clip in content/sounds (NAME.wav).
struct SpriteRef {
    std::string name;
    bool empty() const { return name.empty(); }
    friend bool operator==(const SpriteRef& a, const SpriteRef& b) { return a.name == b.name; }
};
struct SoundRef {
    std::string name;
    bool empty() const { return name.empty(); }
};

}  // namespace platform

#include "platform/core/field_codec.h"

namespace platform {

template <>
struct FieldCodec<TemplateRef> {
    static std::string typeName() { return "template"; }
    static void read(const nlohmann::json& v, TemplateRef& out, LoadContext& c);
    static nlohmann::json write(const TemplateRef& v) {
        return v.name.empty() ? nlohmann::json() : nlohmann::json(v.name);
    }
};
template <>
struct FieldCodec<SpriteRef> {
    static std::string typeName() { return "sprite"; }
    static void read(const nlohmann::json& v, SpriteRef& out, LoadContext& c);
    static nlohmann::json write(const SpriteRef& v) {
        return v.name.empty() ? nlohmann::json() : nlohmann::json(v.name);
    }
};
template <>
struct FieldCodec<SoundRef> {
    static std::string typeName() { return "sound"; }
    static void read(const nlohmann::json& v, SoundRef& out, LoadContext& c);
    static nlohmann::json write(const SoundRef& v) {
        return v.name.empty() ? nlohmann::json() : nlohmann::json(v.name);
    }
};

}  // namespace platform
