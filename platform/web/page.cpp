#include "platform/web/page.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/core/engine.h"
#include "platform/core/log.h"

namespace platform::web {
namespace {
Engine* pageEngine = nullptr;
EngineConfig::SafeArea pendingSafeArea;
bool safeAreaKnown = false;
bool shown = true;
}  // namespace

bool pageShown() {
    return shown;
}

Engine* probedEngine() {
    return pageEngine;
}

void setPageEngine(Engine* engine) {
    pageEngine = engine;
    if (engine && safeAreaKnown)
        engine->setSafeArea(pendingSafeArea);
}

void requestStorageSync() {
    EM_ASM({
        if (Module.realmSync)
            Module.realmSync();
    });
}

void firstFrameDrawn() {
    EM_ASM({
        if (Module.realmFirstFrame)
            Module.realmFirstFrame();
    });
}

bool openPage(const std::string& address) {
    return EM_ASM_INT(
               {
                   if (!Module.realmOpenPage)
                       return 0;
                   return Module.realmOpenPage(UTF8ToString($0)) ? 1 : 0;
               },
               address.c_str()) != 0;
}

void pageSize(int& width, int& height) {
    double w = 0, h = 0;
    emscripten_get_element_css_size("#canvas", &w, &h);
    width = w > 0 ? static_cast<int>(w) : 1280;
    height = h > 0 ? static_cast<int>(h) : 720;
}

float pageDensity() {
    double ratio = emscripten_get_device_pixel_ratio();
    return ratio > 0 ? static_cast<float>(ratio) : 1.0f;
}

}  // namespace platform::web

using namespace platform;

extern "C" EMSCRIPTEN_KEEPALIVE void realm_set_safe_area(float left, float top, float right,
                                                         float bottom) {
    web::pendingSafeArea = {left, top, right, bottom};
    web::safeAreaKnown = true;
    if (web::pageEngine)
        web::pageEngine->setSafeArea(web::pendingSafeArea);
}

extern "C" EMSCRIPTEN_KEEPALIVE void realm_page_visible(int visible) {
    bool nowShown = visible != 0;
    if (nowShown == web::shown)
        return;
    web::shown = nowShown;
    if (!web::pageEngine)
        return;
    // As a phone app going to the background: behaviours save, the sound stops.
    log::info(nowShown ? "the page shows again: the game goes on"
                       : "the page is hidden: the game and its sound wait until it shows again");
    web::pageEngine->applicationPause(!nowShown);
    // The mixer's pause leaves the browser's audio running on silence; a phone would keep its
    // sound hardware awake for it.
    // clang-format off
    EM_ASM({
        var audio = Module.SDL2 && Module.SDL2.audioContext;
        if (audio && audio.state != 'closed') {
            if ($0) audio.resume(); else audio.suspend();
        }
    }, nowShown ? 1 : 0);
    // clang-format on
}
