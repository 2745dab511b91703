/*
 * Builds an animation controller in code from the lists of bools and triggers, then turns the
 * animator's state into what the panel shows. Frame by frame it slides the rectangle towards the
 * place the visibility bool asks for, compares the current state with the last one seen to notice
 * an entry, and runs a shake that is still going. The controller has to be set first: without one
 * the other callbacks leave the panel as it is. Bools survive a switch-off by being saved on
 * disable and written back on enable.
 */
#include "battle/panel_states.h"

#include <nlohmann/json.hpp>

#include "platform/animation/animation_controller.h"
#include "platform/animation/animator.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/widgets/rect_transform.h"

namespace battle {

void PanelStateCall::describe(platform::RecordBuilder<PanelStateCall>& r) {
    r.field("state", &PanelStateCall::state).field("calls", &PanelStateCall::calls);
}

REALM_DESCRIBE(PanelStates) {
    type.field("bools", &PanelStates::bools)
        .field("triggers", &PanelStates::triggers)
        .field("visibleBool", &PanelStates::visibleBool)
        .field("visibleWhen", &PanelStates::visibleWhen)
        .field("shownPosition", &PanelStates::shownPosition)
        .field("hiddenPosition", &PanelStates::hiddenPosition)
        .field("slideSeconds", &PanelStates::slideSeconds)
        .field("shakeState", &PanelStates::shakeState)
        .field("shakeAmount", &PanelStates::shakeAmount)
        .field("stateCalls", &PanelStates::stateCalls);
}

void PanelStates::onCreated() {
    auto* animator = object().getComponent<platform::Animator>();
    if (!animator) {
        platform::log::error("'" + object().path() +
                             "' has PanelStates but no Animator beside it; add one");
        return;
    }
    // Idle is the resting state, and no transition leads back to it. A bool adds only a parameter;
    // visibleBool is not added here by itself, so it has to be listed in bools as well.
    nlohmann::json controller = {{"parameters", nlohmann::json::array()},
                                 {"defaultState", "Idle"},
                                 {"states", {{{"name", "Idle"}, {"length", 1}}}},
                                 {"transitions", nlohmann::json::array()}};
    for (const auto& b : bools)
        controller["parameters"].push_back({{"name", b}, {"type", "bool"}});
    // A trigger "victory" becomes a parameter, a state that does not loop and a transition into it
    // from any state, all under the one name.
    for (const auto& t : triggers) {
        controller["parameters"].push_back({{"name", t}, {"type", "trigger"}});
        controller["states"].push_back({{"name", t}, {"length", 1}, {"loop", false}});
        controller["transitions"].push_back(
            {{"from", "any"}, {"to", t}, {"conditions", {{{"parameter", t}}}}});
    }
    try {
        animator->setController(std::make_shared<const platform::AnimationController>(
            platform::parseAnimationController(controller, "panel", object().path())));
    } catch (const platform::AnimationControllerError& e) {
        platform::log::error(std::string("the panel states of '") + object().path() +
                             "' cannot be built: " + e.what());
        return;
    }
    hasVisibility_ = !visibleBool.empty();
    // The rectangle is placed at once, so that a panel hidden at the start does not slide away in
    // the first frames.
    if (hasVisibility_) {
        if (auto* rect = object().getComponent<platform::RectTransform>())
            rect->anchoredPosition = shown() ? shownPosition : hiddenPosition;
    }
}

void PanelStates::onDisabled() {
    auto* animator = object().getComponent<platform::Animator>();
    // Cleared before the check, so that an early return leaves no old values for onEnabled to
    // write back.
    keptBools_.clear();
    if (!animator || !animator->hasController())
        return;
    for (const auto& b : bools)
        keptBools_.push_back(animator->getBool(b));
}

void PanelStates::onEnabled() {
    auto* animator = object().getComponent<platform::Animator>();
    if (!animator || !animator->hasController() || keptBools_.size() != bools.size())
        return;
    for (size_t i = 0; i < bools.size(); ++i)
        animator->setBool(bools[i], keptBools_[i]);
}

bool PanelStates::shown() const {
    auto* animator = object().getComponent<platform::Animator>();
    if (!animator || !animator->hasController() || visibleBool.empty())
        return true;
    return animator->getBool(visibleBool) == visibleWhen;
}

void PanelStates::onFrame() {
    auto* animator = object().getComponent<platform::Animator>();
    if (!animator || !animator->hasController())
        return;
    float dt = engine().clock().unscaledFrameTime();
    if (hasVisibility_) {
        if (auto* rect = object().getComponent<platform::RectTransform>()) {
            platform::Vec2 goal = shown() ? shownPosition : hiddenPosition;
            platform::Vec2 gap = goal - rect->anchoredPosition;
            float full = (shownPosition - hiddenPosition).length();
            // The speed is constant: with positions 100 apart and slideSeconds 0.5, a frame of
            // 0.05 s moves 10 units. With no duration or no distance the step is the whole gap.
            // Taking the goal when the gap is within the step prevents overshoot and keeps a zero
            // gap out of the division.
            float step = slideSeconds > 0 && full > 0 ? full * dt / slideSeconds : gap.length();
            rect->anchoredPosition =
                gap.length() <= step ? goal : rect->anchoredPosition + gap * (step / gap.length());
        }
    }
    const std::string& state = animator->currentState();
    // lastState_ starts empty, so the first named state seen counts as an entry too.
    if (state != lastState_) {
        lastState_ = state;
        if (platform::Object* child = object().findChild(state))
            child->setActive(true);
        for (const auto& stateCall : stateCalls) {
            if (stateCall.state == state)
                platform::invokeAll(stateCall.calls);
        }
        if (!shakeState.empty() && state == shakeState) {
            shakeLeft_ = 0.35f;
            shakeOrigin_ = transform().localPosition();
        }
    }
    if (shakeLeft_ > 0) {
        shakeLeft_ -= dt;
        auto& random = engine().random();
        if (shakeLeft_ <= 0) {
            transform().setLocalPosition(shakeOrigin_);
            // lastState_ is set together with the play call, so the return to Idle is not taken
            // for an entry and the next shake is noticed as a change.
            animator->play("Idle");
            lastState_ = "Idle";
        } else {
            // Offsets start from the saved origin, not from the last position, so the jitter does
            // not add up.
            transform().setLocalPosition(
                shakeOrigin_ + platform::Vec3{random.range(-shakeAmount, shakeAmount),
                                              random.range(-shakeAmount, shakeAmount), 0});
        }
    }
}

}  // namespace battle
