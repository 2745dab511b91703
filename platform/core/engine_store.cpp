/*
 * Creates the stored values and the save files on the first call that needs them, then hands back
 * the same instance on later calls.
 */
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/store/data_folder.h"
#include "platform/store/save_files.h"
#include "platform/store/stored_values.h"

namespace platform {

std::filesystem::path Engine::dataFolder() const {
    return config_.dataFolder.empty() ? defaultDataFolder() : config_.dataFolder;
}

StoredValues& Engine::store() {
    // The in-memory choice never asks for dataFolder(); saveFiles() uses that folder either way.
    if (!store_) {
        store_ = config_.storeInMemory
                     ? std::shared_ptr<StoredValues>(StoredValues::inMemory())
                     : std::shared_ptr<StoredValues>(StoredValues::open(dataFolder()));
    }
    return *store_;
}

SaveFiles& Engine::saveFiles() {
    if (!saveFiles_)
        saveFiles_ = std::make_shared<SaveFiles>(dataFolder());
    return *saveFiles_;
}

}  // namespace platform
