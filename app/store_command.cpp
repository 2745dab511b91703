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
    // Only looks: the default folder is not made, and nothing is created inside it.
    std::filesystem::path folder =
        data ? std::filesystem::path(*data) : defaultDataFolderLocation();
    std::error_code ec;
    auto status = std::filesystem::status(folder, ec);
    if (status.type() == std::filesystem::file_type::not_found) {
        std::printf("no stored values yet: the data folder %s is not there\n", folder.c_str());
        return 0;
    }
    if (status.type() != std::filesystem::file_type::directory) {
        std::string what = ec ? "cannot be looked at (" + ec.message() + ")"
                           : status.type() == std::filesystem::file_type::regular
                               ? "is a file, not a folder"
                               : "is not a folder";
        std::fprintf(stderr,
                     "realm store: the data folder %s %s, so the game cannot keep its data "
                     "there; move it away or name another folder with --data.\n",
                     folder.c_str(), what.c_str());
        return 1;
    }
    if (!std::filesystem::exists(
            std::filesystem::symlink_status(folder / StoredValues::kFileName, ec))) {
        std::printf("no stored values yet in %s\n", folder.c_str());
        return 0;
    }
    std::string note;
    auto store = StoredValues::inspect(folder, error, &note);
    if (!store) {
        std::fprintf(stderr,
                     "realm store: %s. Nothing was changed; the game moves a damaged database "
                     "aside when it next starts, and leaves anything that is not a file alone.\n",
                     error.c_str());
        return 1;
    }
    if (!note.empty())
        std::fprintf(stderr, "realm store: note: %s.\n", note.c_str());
    for (const auto& entry : store->entries()) {
        std::printf("%s\t%s\t%s\n", entry.key.c_str(), entry.type.c_str(),
                    entry.valueText().c_str());
    }
    return 0;
}
