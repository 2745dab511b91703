// Animation controllers: any text gives a controller or AnimationControllerError.
#include "fuzz_support.h"
#include "platform/animation/animation_controller.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    try {
        platform::parseAnimationControllerText(fuzz::text(data, size), "fuzzed", "fuzzed.json");
    } catch (const platform::AnimationControllerError&) {
    }
    return 0;
}
