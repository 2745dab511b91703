#include "platform/core/input.h"

#include <algorithm>
#include <stdexcept>

namespace platform {

float Input::axis(std::string_view name) const {
    if (wheelClaimed_ && name == "Mouse ScrollWheel") {
        return 0.0f;
    }
    // "Fire1".."Fire3" are the mouse buttons held: a press the interface took is not fire.
    if (name.size() == 5 && name.substr(0, 4) == "Fire" && name[4] >= '1' && name[4] <= '3' &&
        mouseClaimed_[name[4] - '1']) {
        return 0.0f;
    }
    auto it = state_.axes.find(name);
    return it == state_.axes.end() ? 0.0f : it->second;
}

int Input::touchCount() const {
    if (claimedFingers_.empty()) {
        return static_cast<int>(state_.touches.size());
    }
    return static_cast<int>(
        std::count_if(state_.touches.begin(), state_.touches.end(),
                      [this](const Touch& t) { return !touchClaimed(t.fingerId); }));
}

const Touch& Input::touch(int index) const {
    if (claimedFingers_.empty()) {
        return state_.touches.at(static_cast<size_t>(index));
    }
    int seen = 0;
    for (const Touch& t : state_.touches) {
        if (!touchClaimed(t.fingerId) && seen++ == index) {
            return t;
        }
    }
    throw std::out_of_range("Input::touch: no such touch among those the interface left");
}

void Input::claimTouch(int fingerId) {
    if (!touchClaimed(fingerId)) {
        claimedFingers_.push_back(fingerId);
    }
}

void Input::unclaimTouch(int fingerId) {
    std::erase(claimedFingers_, fingerId);
}

bool Input::touchClaimed(int fingerId) const {
    return std::find(claimedFingers_.begin(), claimedFingers_.end(), fingerId) !=
           claimedFingers_.end();
}

void Input::claimMouseButton(int button) {
    if (inRange(button)) {
        mouseClaimed_[button] = true;
    }
}

void Input::settleClaims() {
    std::erase_if(claimedFingers_, [this](int finger) {
        return std::none_of(state_.touches.begin(), state_.touches.end(),
                            [finger](const Touch& t) { return t.fingerId == finger; });
    });
    for (int b = 0; b < 3; ++b) {
        // A button that went down again this frame starts a new press, claimed or not anew.
        if (mouseClaimed_[b] &&
            (state_.mouseDown[b] || (!state_.mouseHeld[b] && !state_.mouseUp[b]))) {
            mouseClaimed_[b] = false;
        }
    }
    wheelClaimed_ = false;
}

}  // namespace platform
