#pragma once

#include <functional>

namespace platform {

// Where the platform keeps the data folder in memory first (the browser's file system over
// IndexedDB), written data lasts only once it is pushed on. The store and the save files ask
// for that push after every write that returned; the platform decides how (and coalesces).
// Natively the writes are already on disk (fsync), so no push is set and this does nothing.
void setDurableFlush(std::function<void()> push);
void requestDurableFlush();

}  // namespace platform
