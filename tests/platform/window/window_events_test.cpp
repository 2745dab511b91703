#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/window/frame_pacer.h"

#include <cstdlib>
#include <string>

#include "platform/window/event_translation.h"
#include "platform/window/window.h"

using namespace platform;

TEST(EventTranslation, FlipsYToTheBottomLeftAndScalesFingers) {
    EventContext context{200, 100, false};
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = 30;
    e.motion.y = 0;  // the top row
    e.motion.xrel = 2;
    e.motion.yrel = 3;  // down the screen
    auto moved = translateEvent(e, context);
    ASSERT_TRUE(moved);
    // Rows count from 0, so the flip is 100 - 1 - 0 = 99.
    EXPECT_EQ(moved->position, (Vec2{30, 99}));
    EXPECT_EQ(moved->delta, (Vec2{2, -3}));

    // Mouse events that SDL makes up from a touch screen would double the finger.
    e.motion.which = SDL_TOUCH_MOUSEID;
    EXPECT_FALSE(translateEvent(e, context));

    // SDL_Event is a union, so it is cleared before another member is filled in, or bytes of the
    // mouse event would show through.
    e = {};
    e.type = SDL_FINGERDOWN;
    e.tfinger.x = 0.25f;
    e.tfinger.y = 0.25f;
    e.tfinger.fingerId = 77;
    auto finger = translateEvent(e, context);
    ASSERT_TRUE(finger);
    EXPECT_EQ(finger->type, WindowEventType::FingerDown);
    // Finger coordinates are fractions of the window: x is 0.25 * 200 = 50 and y is (1 - 0.25) *
    // 100 = 75, with no - 1 as for pixel rows.
    EXPECT_EQ(finger->position, (Vec2{50, 75}));
    EXPECT_EQ(finger->fingerId, 77);

    e = {};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = SDLK_ESCAPE;
    auto key = translateEvent(e, context);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->key, SDLK_ESCAPE);
}

TEST(EventTranslation, MinimiseAndBackgroundPauseOnce) {
    SDL_Event minimise{};
    minimise.type = SDL_WINDOWEVENT;
    minimise.window.event = SDL_WINDOWEVENT_MINIMIZED;
    SDL_Event background{};
    background.type = SDL_APP_WILLENTERBACKGROUND;
    SDL_Event restore{};
    restore.type = SDL_WINDOWEVENT;
    restore.window.event = SDL_WINDOWEVENT_RESTORED;

    EXPECT_EQ(translateEvent(minimise, {100, 100, false})->type, WindowEventType::Paused);
    EXPECT_FALSE(translateEvent(background, {100, 100, true}));
    EXPECT_EQ(translateEvent(restore, {100, 100, true})->type, WindowEventType::Resumed);
    EXPECT_FALSE(translateEvent(restore, {100, 100, false}));

    // A window hidden by the desktop pauses; one made hidden for an offscreen render does not.
    SDL_Event hidden{};
    hidden.type = SDL_WINDOWEVENT;
    hidden.window.event = SDL_WINDOWEVENT_HIDDEN;
    EXPECT_EQ(translateEvent(hidden, {100, 100, false})->type, WindowEventType::Paused);
    EXPECT_FALSE(translateEvent(hidden, {100, 100, false, 1, true}));
}

TEST(FramePacer, KeepsFramesToThePeriodAndStartsAgainAfterALateOne) {
    platform::FramePacer pacer(0.02);
    // (the time a frame was handed over, the wait expected after it)
    const double frames[][2] = {
        {0.000, 0.020}, {0.005, 0.035}, {0.061, 0.000}, {0.070, 0.011}, {0.090, 0.011}};
    for (const auto& f : frames)
        EXPECT_NEAR(pacer.waitAfterFrame(f[0]), f[1], 1e-9) << "frame at " << f[0];
    EXPECT_EQ(platform::FramePacer(0).waitAfterFrame(1.0), 0);
}

TEST(Window, WithoutADisplaySaysToRunHeadless) {
    const char* display = std::getenv("DISPLAY");
    // Copied because unsetenv may invalidate the pointer getenv returned.
    std::string saved = display ? display : "";
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    std::string savedWayland = wayland ? wayland : "";
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    std::string error;
    std::unique_ptr<Window> window = Window::open({}, error);
    // The environment belongs to the whole process, so it is put back before the checks, for the
    // tests that run after this one.
    if (!saved.empty())
        setenv("DISPLAY", saved.c_str(), 1);
    if (!savedWayland.empty())
        setenv("WAYLAND_DISPLAY", savedWayland.c_str(), 1);
    EXPECT_FALSE(window);
    EXPECT_NE(error.find("no display"), std::string::npos) << error;
    EXPECT_NE(error.find("realm run"), std::string::npos) << error;
}
