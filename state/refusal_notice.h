#pragma once

#include <optional>
#include <string>

#include "platform/core/object.h"

namespace state {

// What the notice says when a purchase was refused because it could not be saved.
inline constexpr const char* kNotSavedNotice =
    "Not bought: it could not be saved. Free disk space and restart.";

// Shows the map's refusal notice (the "No money" panel) with its own words, or with the reason
// that the purchase could not be saved. Its own words are kept at the first show, so that it can
// say them again after the other reason.
class RefusalNotice {
public:
    void show(const platform::ObjectRef& panel, bool notSaved);

private:
    std::optional<std::string> ownText_;
};

}  // namespace state
