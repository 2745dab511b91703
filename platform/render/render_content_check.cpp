// `realm validate-content` also checks that every MeshRenderer in scenes and templates names a
// mesh and a shader the renderer has, so a typo is caught before it shows as a missing object.
#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/content_checks.h"
#include "platform/core/engine.h"
#include "platform/core/json_text.h"
#include "platform/render/mesh_data.h"
#include "platform/render/shader_catalog.h"

namespace platform {

namespace {

std::string meshNameList() {
    std::string names;
    for (std::string_view n : primitiveMeshNames()) {
        if (!names.empty())
            names += ", ";
        names += n;
    }
    return names;
}

// The match is exact, case included: "cube" is not "Cube".
bool knownMesh(const std::string& name) {
    for (std::string_view n : primitiveMeshNames())
        if (n == name)
            return true;
    return false;
}

// Reports a mesh or shader only when the field is a string that names nothing known. An absent
// field or one of another type adds no error here.
void checkFields(const nlohmann::json& fields, const std::string& place,
                 std::vector<std::string>& errors) {
    if (!fields.is_object())
        return;
    if (auto m = fields.find("mesh");
        m != fields.end() && m->is_string() && !knownMesh(m->get<std::string>())) {
        errors.push_back(place + ", field 'mesh': unknown mesh '" + m->get<std::string>() +
                         "'; the meshes are " + meshNameList());
    }
    if (auto s = fields.find("shader");
        s != fields.end() && s->is_string() && findShader(s->get<std::string>()) < 0) {
        errors.push_back(place + ", field 'shader': unknown shader '" + s->get<std::string>() +
                         "'; the shaders are " + shaderNameList());
    }
}

// Walks one object and then its children, depth first, passing the growing path down so that an
// error can point at the object. A "Wheel" under "Cart" is reported as 'Cart/Wheel'.
void checkObject(const nlohmann::json& object, const std::string& file, const std::string& parent,
                 std::vector<std::string>& errors) {
    if (!object.is_object())
        return;
    std::string name = jsonText(object, "name", "?");
    std::string path = parent.empty() ? name : parent + "/" + name;
    std::string place = file + ": object '" + path + "', MeshRenderer";
    // In this form the component's fields sit beside its "type" in the same JSON object, so the
    // whole entry is handed to checkFields.
    if (auto components = object.find("components");
        components != object.end() && components->is_array()) {
        for (const auto& c : *components) {
            if (jsonText(c, "type", "") == "MeshRenderer")
                checkFields(c, place, errors);
        }
    }
    // The other form is keyed by component type, with the fields in an object under
    // "MeshRenderer".
    if (auto set = object.find("set"); set != object.end() && set->is_object()) {
        if (auto fields = set->find("MeshRenderer"); fields != set->end())
            checkFields(*fields, place, errors);
    }
    if (auto children = object.find("children"); children != object.end() && children->is_array()) {
        for (const auto& child : *children)
            checkObject(child, file, path, errors);
    }
}

// Collects one message for each bad name across both folders; an empty list means that none was
// found.
std::vector<std::string> checkMeshRenderers(Engine& engine) {
    std::vector<std::string> errors;
    ContentLibrary& content = engine.content();
    for (const char* folder : {"scenes", "templates"}) {
        std::filesystem::path dir = content.root() / folder;
        // With an error code, a folder that does not exist is skipped instead of raising an
        // exception.
        std::error_code ec;
        if (!std::filesystem::is_directory(dir, ec))
            continue;
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
            if (entry.path().extension() == ".json")
                files.push_back(entry.path());
        // Directory order is unspecified, so the files are sorted to keep the report the same from
        // run to run.
        std::sort(files.begin(), files.end());
        for (const auto& path : files) {
            std::string error;
            // Unreadable files are reported by the scene and template checks themselves.
            std::optional<nlohmann::json> json = content.readJson(path, error);
            if (!json)
                continue;
            std::string file = content.displayPath(path);
            // A file either lists its objects under "objects" or is itself one object. JSON that
            // is neither falls to checkObject, which ignores anything but an object.
            if (json->contains("objects") && (*json)["objects"].is_array()) {
                for (const auto& object : (*json)["objects"])
                    checkObject(object, file, "", errors);
            } else {
                checkObject(*json, file, "", errors);
            }
        }
    }
    return errors;
}

// The initialiser registers the check while the program's statics are set up. Nothing reads the
// constant itself, hence the attribute.
[[maybe_unused]] const bool registered =
    registerContentCheck("mesh and shader names", checkMeshRenderers);

}  // namespace

}  // namespace platform
