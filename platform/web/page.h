#pragma once

#include <string>

namespace platform {
class Engine;
}

// The browser page around the game (web/page/realm-page.js): what the game asks of it, and
// what the page tells the game (its safe area, whether it is shown).
namespace platform::web {

// The engine the page's calls go to (null: none yet, or it is gone).
void setPageEngine(Engine* engine);
Engine* probedEngine();
// False while the page is hidden: no frame is stepped, so the game clock stops.
bool pageShown();

// Pushes the data folder from memory to the browser's IndexedDB (the page coalesces).
void requestStorageSync();
// The loading screen gives way to the game.
void firstFrameDrawn();
// A web address in a new tab (the page checks it is http: or https:).
bool openPage(const std::string& address);

// The page's size in points (CSS pixels) and its pixels a point.
void pageSize(int& width, int& height);
float pageDensity();

}  // namespace platform::web

// Called by the page (exported from the module).
extern "C" {
// The page's safe-area insets in points, at the start and whenever the screen turns.
void realm_set_safe_area(float left, float top, float right, float bottom);
// 0 when the page is hidden (another tab, the phone's home screen), 1 when it shows again.
void realm_page_visible(int visible);
}
