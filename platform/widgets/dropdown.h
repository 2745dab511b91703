#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/math.h"
#include "platform/widgets/control.h"

namespace platform {

// Shows the chosen option of a list; a click opens the list below it (above when there is no
// room), a click on an item chooses it and a click anywhere else closes the list.
class Dropdown : public Control {
    REALM_BEHAVIOUR(Dropdown)
public:
    std::vector<std::string> options;
    int value = 0;        // index into options
    float fontSize = 28;  // canvas units, for the caption and the items
    Color textColor{0.12f, 0.12f, 0.12f, 1};
    Color itemColor{1, 1, 1, 1};
    Color selectedItemColor{0.8f, 0.87f, 1, 1};
    // Called as written whenever the choice changes; read value in the called operation.
    std::vector<ControlBinding> onValueChanged;

    // The chosen option's text, or empty when there are no options.
    std::string_view caption() const;
    // Chooses an option (clamped to the list) and tells the listeners when it changed.
    void setValue(int index);
    void setValueWithoutNotify(int index);
    void addValueListener(std::function<void(int)> listener);

    bool isOpen() const { return open_; }
    void show() { open_ = interactable && !options.empty(); }
    void hide() { open_ = false; }

    // The open list's items, one per option, each the dropdown's own size.
    std::vector<ScreenRect> itemRects(const ScreenRect& rect) const;
    // The item under `point`, or -1.
    int itemAt(const ScreenRect& rect, Vec2 point) const;

    // Opens or closes the list.
    bool click() override;

private:
    int constrain(int index) const;
    bool open_ = false;
    std::vector<std::function<void(int)>> valueListeners_;
};

}  // namespace platform
