#include "platform/core/resources.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace platform {

bool Resources::read(std::string_view name, const std::vector<FieldInfo>& fields, void* record,
                     std::vector<std::string>& errors) {
    auto& content = engine_.content();
    auto path = content.resourcePath(name);
    std::string error;
    std::optional<nlohmann::json> json;
    if (!ContentLibrary::isPlainName(name)) {
        error = "the resource name '" + std::string(name) + "' is not a plain name";
    } else {
        json = content.readJson(path, error);
    }
    if (!json) {
        errors.push_back(error);
        return reportErrors(name, errors);
    }
    return readJson(name, *json, fields, record, errors);
}

bool Resources::readJson(std::string_view name, const nlohmann::json& json,
                         const std::vector<FieldInfo>& fields, void* record,
                         std::vector<std::string>& errors) {
    LoadContext context(engine_,
                        engine_.content().displayPath(engine_.content().resourcePath(name)));
    readRecord(fields, json, record, context);
    context.runDeferred();
    errors = context.errors();
    return reportErrors(name, errors);
}

bool Resources::reportErrors(std::string_view name, const std::vector<std::string>& errors) {
    auto& content = engine_.content();
    auto path = content.resourcePath(name);
    for (const auto& e : errors)
        log::error(e);
    if (!errors.empty()) {
        log::error("the resource '" + std::string(name) +
                   "' cannot be used; what needs it does nothing until " +
                   content.displayPath(path) +
                   " is fixed (check it with `realm validate-content`)");
    }
    return errors.empty();
}

}  // namespace platform
