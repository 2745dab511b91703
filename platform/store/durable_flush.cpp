#include "platform/store/durable_flush.h"

#include <utility>

namespace platform {
namespace {
std::function<void()>& pushFunction() {
    static std::function<void()> push;
    return push;
}
}  // namespace

void setDurableFlush(std::function<void()> push) {
    pushFunction() = std::move(push);
}

void requestDurableFlush() {
    if (auto& push = pushFunction())
        push();
}

}  // namespace platform
