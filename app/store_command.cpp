#include <cstdio>

#include "commands.h"
#include "options.h"
#include "platform/core/log.h"
#include "platform/store/data_folder.h"
#include "platform/store/stored_values.h"

using namespace platform;

int storeCommand(int argc, char** argv) {
    Options options(argc, argv, 2, {}, {"data"});
    if (options.words().empty() || options.words().front() != "dump") {
        std::fputs("usage: realm store dump [--data DIR]\n", stderr);
        return 2;
    }
    std::string error = options.error();
    auto data = options.folder("data", error);
    if (!error.empty()) {
        std::fprintf(stderr, "realm store: %s\n", error.c_str());
        return 2;
    }
    std::filesystem::path folder = data ? std::filesystem::path(*data) : defaultDataFolder();
    std::error_code ec;
    if (!std::filesystem::exists(folder / "store.sqlite3", ec)) {
        std::printf("no stored values yet in %s\n", folder.c_str());
        return 0;
    }
    // Read-only: a tool that looks must not move, repair or create anything.
    auto store = StoredValues::inspect(folder, error);
    if (!store) {
        std::fprintf(stderr,
                     "realm store: %s. Nothing was changed; the game moves a damaged database "
                     "aside when it next starts.\n",
                     error.c_str());
        return 1;
    }
    for (const auto& entry : store->entries()) {
        std::printf("%s\t%s\t%s\n", entry.key.c_str(), entry.type.c_str(),
                    entry.valueText().c_str());
    }
    return 0;
}
