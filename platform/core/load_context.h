#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Engine;
class Object;

// Where content is being read (file, object path, component, field) and what went wrong there.
// References to other objects are resolved once every object of the file has been built.
class LoadContext {
public:
    LoadContext(Engine& engine, std::string file) : engine_(engine), file_(std::move(file)) {}

    Engine& engine() const { return engine_; }
    const std::string& file() const { return file_; }

    // The place being read; set by the builder as it walks the file.
    std::string objectPath;
    std::string component;
    std::string field;
    Object* owner = nullptr;                                 // the object whose field is being read
    Object* templateRoot = nullptr;                          // set while building a template
    std::function<Object*(std::string_view name)> findRoot;  // scene roots by name

    std::string place() const;
    void error(const std::string& what);
    void warning(const std::string& what);
    const std::vector<std::string>& errors() const { return errors_; }
    bool failed() const { return !errors_.empty(); }

    // Runs `resolve` after the whole file is built, with this place restored for its errors.
    void defer(std::function<void(LoadContext&)> resolve);
    void runDeferred();

    // "." is the owner itself, "./A/B" is below the owner; any other path starts at the root of
    // the file: a scene root object by its name, or the template's root object.
    Object* resolvePath(std::string_view path) const;

private:
    struct Deferred {
        std::string objectPath, component, field;
        Object* owner;
        std::function<void(LoadContext&)> resolve;
    };
    Engine& engine_;
    std::string file_;
    std::vector<std::string> errors_;
    std::vector<Deferred> deferred_;
};

}  // namespace platform
