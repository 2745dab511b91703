#pragma once

#include <any>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <utility>
#include <vector>

#include "platform/core/field_codec.h"
#include "platform/core/load_context.h"

namespace platform {

class Engine;

// Data assets loaded by name from content/resources/NAME.json into records (plain structs with a
// static describe). Each asset is read once per engine and shared read-only; a missing or broken
// file is an error in the log naming the file and the place, and the load gives nullptr.
class Resources {
public:
    explicit Resources(Engine& engine) : engine_(engine) {}

    template <Record R>
    std::shared_ptr<R> load(std::string_view name);
    // The errors a load of the asset would report, without keeping it (content checks).
    template <Record R>
    std::vector<std::string> check(std::string_view name);
    // Reads content already in memory, standing for the asset `name`, into `record`; the
    // errors found, each also logged.
    template <Record R>
    std::vector<std::string> read(std::string_view name, const nlohmann::json& json, R& record) {
        std::vector<std::string> errors;
        readJson(name, json, recordFields<R>(), &record, errors);
        return errors;
    }

private:
    // Reads the file into `record`; false with `errors` filled when it cannot be used.
    bool read(std::string_view name, const std::vector<FieldInfo>& fields, void* record,
              std::vector<std::string>& errors);
    bool readJson(std::string_view name, const nlohmann::json& json,
                  const std::vector<FieldInfo>& fields, void* record,
                  std::vector<std::string>& errors);
    bool reportErrors(std::string_view name, const std::vector<std::string>& errors);

    Engine& engine_;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<void>, std::less<>> loaded_;
    std::map<std::pair<std::string, std::type_index>, bool, std::less<>> failed_;
};

template <Record R>
std::shared_ptr<R> Resources::load(std::string_view name) {
    auto key = std::make_pair(std::string(name), std::type_index(typeid(R)));
    if (auto it = loaded_.find(key); it != loaded_.end())
        return std::static_pointer_cast<R>(it->second);
    if (failed_.count(key))
        return nullptr;
    auto record = std::make_shared<R>();
    std::vector<std::string> errors;
    if (!read(name, recordFields<R>(), record.get(), errors)) {
        failed_[key] = true;
        return nullptr;
    }
    loaded_[key] = record;
    return record;
}

template <Record R>
std::vector<std::string> Resources::check(std::string_view name) {
    R record;
    std::vector<std::string> errors;
    read(name, recordFields<R>(), &record, errors);
    return errors;
}

}  // namespace platform
