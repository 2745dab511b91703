#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/core/content_library.h"

namespace battle {

// What a template says about itself without making a copy of it: the stats panel shows a troop
// kind before any unit of it exists.

// The name of the template's root object (what a copy is named before "(Clone)").
std::string templateObjectName(const platform::TemplateRef& ref);
// A number field of the first component on the root that has it, optionally of one type.
std::optional<float> templateNumber(const platform::TemplateRef& ref, std::string_view field,
                                    std::string_view componentType = {});

}  // namespace battle
