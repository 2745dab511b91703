#include <cstdio>

#include "commands.h"
#include "options.h"
#include "platform/core/log.h"
#include "platform/store/data_folder.h"
#include "platform/store/stored_values.h"

using namespace platform;

int storeCommand(int argc, char** argv) {
    Options options(argc, argv, 2, {});
    if (options.words().empty() || options.words().front() != "dump") {
        std::fputs("usage: realm store dump [--data DIR]\n", stderr);
        return 2;
    }
    std::filesystem::path folder =
        options.get("data") ? std::filesystem::path(*options.get("data")) : defaultDataFolder();
    if (!std::filesystem::exists(folder / "store.sqlite3")) {
        std::printf("no stored values yet in %s\n", folder.c_str());
        return 0;
    }
    auto store = StoredValues::open(folder);
    for (const auto& entry : store->entries()) {
        std::printf("%s\t%s\t%s\n", entry.key.c_str(), entry.type.c_str(),
                    entry.valueText().c_str());
    }
    return 0;
}
