// The stored values database opened on arbitrary bytes: values or a damaged file moved aside,
// never a crash, and a store that opens takes a write.
#include "fuzz_support.h"
#include "platform/store/stored_values.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto folder = fuzz::scratch() / "store";
    std::filesystem::remove_all(folder);
    fuzz::write(folder / platform::StoredValues::kFileName, data, size);
    std::string error;
    if (auto looked = platform::StoredValues::inspect(folder, error))
        (void)looked->entries();
    auto store = platform::StoredValues::open(folder);
    (void)store->entries();
    store->writeInt("Money", 1);
    if (store->readInt("Money", 0) != 1)
        std::abort();
    return 0;
}
