#pragma once

#include <type_traits>

namespace platform {

class Behaviour;

// The hooks the engine calls on every behaviour each frame or physics step. A behaviour type
// that overrides none of one is left out of that pass instead of being called for nothing.
enum class FrameHook : unsigned { PhysicsStep, Frame, AfterFrame, Interface, Count };

constexpr unsigned frameHookBit(FrameHook hook) {
    return 1u << static_cast<unsigned>(hook);
}
constexpr unsigned kAllFrameHooks = (1u << static_cast<unsigned>(FrameHook::Count)) - 1;

// The hooks T or one of its bases below Behaviour declares: naming a member found in Behaviour
// itself gives a pointer to a member of Behaviour, one declared further down a pointer to a
// member of that class.
template <class T>
constexpr unsigned overriddenFrameHooks() {
    using Base = void (Behaviour::*)();
    unsigned hooks = 0;
    if (!std::is_same_v<decltype(&T::onPhysicsStep), Base>)
        hooks |= frameHookBit(FrameHook::PhysicsStep);
    if (!std::is_same_v<decltype(&T::onFrame), Base>)
        hooks |= frameHookBit(FrameHook::Frame);
    if (!std::is_same_v<decltype(&T::onAfterFrame), Base>)
        hooks |= frameHookBit(FrameHook::AfterFrame);
    if (!std::is_same_v<decltype(&T::onInterface), Base>)
        hooks |= frameHookBit(FrameHook::Interface);
    return hooks;
}

}  // namespace platform
