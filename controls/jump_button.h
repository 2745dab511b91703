#pragma once

#include "platform/core/object_ref.h"
#include "platform/widgets/image.h"

namespace platform {
class Engine;
}

// Whether any finger is on the image, as the interface laid it out this frame.
bool anyTouchOn(platform::Engine& engine, const platform::Ref<platform::Image>& image);
