#include "platform/web/probe.h"

#include <emscripten.h>

#include <cstdio>
#include <map>
#include <optional>
#include <string>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/object.h"
#include "platform/store/stored_values.h"
#include "platform/web/page.h"
#include "platform/widgets/label.h"
#include "platform/widgets/widget_system.h"

namespace {

using namespace platform;

using Question = std::function<std::string(Engine&, const std::string&)>;
std::map<std::string, Question>& ownQuestions() {
    static std::map<std::string, Question> questions;
    return questions;
}

// A point of the game's screen (pixels, y up) on the page (CSS pixels, y down).
std::string onPage(Engine& engine, std::optional<Vec2> pixel) {
    if (!pixel)
        return "";
    const float density = engine.config().screenDensity;
    const float height = static_cast<float>(engine.input().state().screenHeight);
    char text[64];
    std::snprintf(text, sizeof text, "%.1f %.1f", static_cast<double>(pixel->x / density),
                  static_cast<double>((height - pixel->y) / density));
    return text;
}

std::string answer(Engine& engine, const std::string& question) {
    const auto space = question.find(' ');
    const std::string verb = question.substr(0, space);
    const std::string rest = space == std::string::npos ? "" : question.substr(space + 1);
    if (verb == "scene")
        return std::string(engine.activeSceneName());
    if (verb == "time")
        return std::to_string(engine.clock().time());
    if (verb == "shown") {
        Object* o = engine.find(rest);
        return o && o->activeInHierarchy() ? "1" : "0";
    }
    if (verb == "centre") {
        Object* o = engine.find(rest);
        if (!o || !o->activeInHierarchy() || !engine.controlCentre)
            return "";
        return onPage(engine, engine.controlCentre(rest));
    }
    if (verb == "ground") {
        Vec3 world{};
        if (std::sscanf(rest.c_str(), "%f %f %f", &world.x, &world.y, &world.z) != 3 ||
            !engine.worldToScreen)
            return "";
        return onPage(engine, engine.worldToScreen(world));
    }
    if (verb == "free") {
        // A page point (CSS pixels, y down) that a press would give to the world.
        float x = 0, y = 0;
        auto* widgets = engine.system<WidgetSystem>();
        if (std::sscanf(rest.c_str(), "%f %f", &x, &y) != 2 || !widgets)
            return "";
        const float density = engine.config().screenDensity;
        const float height = static_cast<float>(engine.input().state().screenHeight);
        return widgets->pointerOverInterface(Vec2{x * density, height - y * density}) ? "0" : "1";
    }
    if (verb == "position") {
        Object* o = engine.find(rest);
        if (!o)
            return "";
        const Vec3 p = o->transform().position();
        char text[96];
        std::snprintf(text, sizeof text, "%.3f %.3f %.3f", static_cast<double>(p.x),
                      static_cast<double>(p.y), static_cast<double>(p.z));
        return text;
    }
    if (verb == "text") {
        Object* o = engine.find(rest);
        auto* label = o ? o->getComponentInChildren<Label>(true) : nullptr;
        return label ? label->text : "";
    }
    if (verb == "stored") {
        constexpr int kAbsent = -2147483647 - 1;
        int value = engine.store().readInt(rest, kAbsent);
        return value == kAbsent ? "" : std::to_string(value);
    }
    if (auto own = ownQuestions().find(verb); own != ownQuestions().end())
        return own->second(engine, rest);
    log::warning("realm_probe: unknown question '" + question +
                 "' (scene, shown, centre, ground, free, position, text, stored, time)");
    return "?";
}

}  // namespace

void platform::web::addProbeQuestion(const std::string& verb, Question answer) {
    ownQuestions()[verb] = std::move(answer);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* realm_probe(const char* question) {
    static std::string reply;
    Engine* engine = platform::web::probedEngine();
    reply = engine && question ? answer(*engine, question) : "";
    return reply.c_str();
}
