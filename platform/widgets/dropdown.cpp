/*
 * Keeps the chosen index of an option list, notifies on a change, and places the open list's items
 * for hit testing. Setters and caption() both go through constrain(), because value can also be
 * assigned directly. Clicking only toggles the list; choosing an item takes itemAt() and then
 * setValue().
 */
#include "platform/widgets/dropdown.h"

#include <algorithm>

namespace platform {

REALM_DESCRIBE(Dropdown) {
    describeControl(type);
    type.field("options", &Dropdown::options)
        .field("value", &Dropdown::value)
        .field("fontSize", &Dropdown::fontSize)
        .field("textColor", &Dropdown::textColor)
        .field("itemColor", &Dropdown::itemColor)
        .field("selectedItemColor", &Dropdown::selectedItemColor)
        .field("onValueChanged", &Dropdown::onValueChanged);
    type.operation("SetValue", &Dropdown::setValue);
}

int Dropdown::constrain(int index) const {
    return options.empty() ? 0 : std::clamp(index, 0, static_cast<int>(options.size()) - 1);
}

std::string_view Dropdown::caption() const {
    return options.empty() ? std::string_view{} : std::string_view{options[constrain(value)]};
}

void Dropdown::setValue(int index) {
    // Compares constrained indexes: with three options, going from a stored 7 to 2 corrects value
    // but notifies nobody.
    int before = constrain(value);
    value = constrain(index);
    if (value != before) {
        invokeAll(onValueChanged);
        // The copy lets a listener add another without invalidating the loop. Each call reads
        // value afresh, so a nested setValue() shows in the later calls.
        auto listeners = valueListeners_;
        for (auto& listener : listeners) {
            listener(value);
        }
    }
}

void Dropdown::setValueWithoutNotify(int index) {
    value = constrain(index);
}

void Dropdown::addValueListener(std::function<void(int)> listener) {
    if (listener) {
        valueListeners_.push_back(std::move(listener));
    }
}

std::vector<ScreenRect> Dropdown::itemRects(const ScreenRect& rect) const {
    std::vector<ScreenRect> items;
    float count = static_cast<float>(options.size());
    // Below when the whole list fits above the bottom of the screen, else above.
    bool below = rect.y - count * rect.height >= 0;
    // Items read top to bottom either way.
    for (size_t i = 0; i < options.size(); ++i) {
        float index = static_cast<float>(i);
        // y is an item's bottom edge. Two options on a 40-high control at y 100 sit below it at 60
        // and 20; at y 50 they go above, at 130 and 90.
        float y = below ? rect.y - (index + 1) * rect.height
                        : rect.yMax() + (count - 1 - index) * rect.height;
        items.push_back({rect.x, y, rect.width, rect.height});
    }
    return items;
}

// Does not consult open_, so a closed list reports hits too.
int Dropdown::itemAt(const ScreenRect& rect, Vec2 point) const {
    auto items = itemRects(rect);
    for (size_t i = 0; i < items.size(); ++i) {
        if (items[i].contains(point)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

bool Dropdown::click() {
    if (!interactable) {
        return false;
    }
    if (open_) {
        hide();
    } else {
        show();
    }
    return true;
}

}  // namespace platform
