/*
 * Turns the reader's current position into the prefix of each message; errors are collected while
 * warnings go straight to the log. Lookups of other objects are held back with a copy of that
 * position and replayed later, so an error found then names the field that asked.
 */
#include "platform/core/load_context.h"

#include "platform/core/log.h"
#include "platform/core/object.h"

namespace platform {

std::string LoadContext::place() const {
    std::string where;
    auto add = [&where](const char* what, const std::string& name) {
        if (name.empty()) return;
        where += (where.empty() ? "" : ", ") + std::string(what) + " '" + name + "'";
    };
    add("object", objectPath);
    add("component", component);
    add("field", field);
    return where.empty() ? file_ : file_ + ": " + where;
}

void LoadContext::error(const std::string& what) {
    errors_.push_back(place() + ": " + what);
}

void LoadContext::warning(const std::string& what) {
    log::warning(place() + ": " + what);
}

void LoadContext::defer(std::function<void(LoadContext&)> resolve) {
    deferred_.push_back(Deferred{objectPath, component, field, owner, std::move(resolve)});
}

void LoadContext::runDeferred() {
    // Taking the list out first lets a resolver call defer during the loop; its entry waits for
    // the next runDeferred.
    auto pending = std::move(deferred_);
    deferred_.clear();
    for (auto& d : pending) {
        objectPath = d.objectPath;
        component = d.component;
        field = d.field;
        owner = d.owner;
        d.resolve(*this);
    }
    objectPath.clear();
    component.clear();
    field.clear();
    owner = nullptr;
}

Object* LoadContext::resolvePath(std::string_view path) const {
    if (path == ".")
        return owner;
    if (path.starts_with("./"))
        return owner ? owner->findChild(path.substr(2)) : nullptr;
    // With a template root set, scene roots are never searched, and an empty path means the
    // template root itself.
    if (templateRoot)
        return path.empty() ? templateRoot : templateRoot->findChild(path);
    auto slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    Object* root = findRoot ? findRoot(rootName) : nullptr;
    if (!root || slash == std::string_view::npos)
        return root;
    // "A/B/C" asks findRoot for "A", then looks for "B/C" below it.
    return root->findChild(path.substr(slash + 1));
}

}  // namespace platform
