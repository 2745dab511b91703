// Scene and template files: checking one must end in objects or errors, never in a crash. The
// text is read from memory and checked against the shipped content, so the templates it names
// resolve as in the game.
#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    platform::Engine& engine = fuzz::contentEngine();
    const auto scenePath = engine.content().scenePath("Fuzzed");
    const auto templatePath = engine.content().templatePath("Fuzzed");
    std::string error;
    auto json = engine.content().parseJson(fuzz::text(data, size), scenePath, error);
    if (!json)
        return 0;
    (void)engine.checkScene(*json, scenePath);
    if (json->is_object()) {
        platform::Template source{"Fuzzed", engine.content().displayPath(templatePath), *json};
        (void)engine.checkTemplate(source);
    }
    return 0;
}
