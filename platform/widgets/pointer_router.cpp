#include "platform/widgets/pointer_router.h"

namespace platform {

void PointerRouter::update(InterfaceFrame& frame, Vec2 position, bool down) {
    // Moving first lets a pressed slider follow the pointer to its final position before the
    // release is handled.
    move(frame, position);
    if (down && !wasDown_) {
        press(frame, position);
    } else if (!down && wasDown_) {
        release(frame, position);
    }
    wasDown_ = down;
}

// Drops a press without clicking. Clearing wasDown_ makes a pointer that comes back held down
// count as a new press.
void PointerRouter::leave(InterfaceFrame& frame) {
    setHover(frame, -1);
    if (pressing_) {
        int pressed = frame.find(pressedId_);
        if (pressed >= 0 && frame.nodes[static_cast<size_t>(pressed)].control()) {
            frame.nodes[static_cast<size_t>(pressed)].control()->setPressed(false);
        }
        pressing_ = false;
    }
    wasDown_ = false;
}

void PointerRouter::press(InterfaceFrame& frame, Vec2 position) {
    pressing_ = false;
    int open = frame.openDropdown();
    if (open >= 0) {
        InterfaceNode& node = frame.nodes[static_cast<size_t>(open)];
        int item = node.dropdown->itemAt(node.screen, position);
        if (item >= 0) {
            pressing_ = true;
            pressedId_ = node.id;
            pressedItem_ = item;
        } else {
            // A press beside an open list only closes it, as a tap outside a menu does.
            node.dropdown->hide();
        }
        return;
    }
    const int hit = frame.hitTest(position);
    if (hit < 0 && frame.topModal() >= 0) {
        // Outside a dialog: the dialog decides (often nothing, or it closes).
        frame.nodes[static_cast<size_t>(frame.topModal())].modal->outsidePressed();
        return;
    }
    int target = frame.controlFor(hit);
    if (target < 0) {
        return;
    }
    InterfaceNode& node = frame.nodes[static_cast<size_t>(target)];
    Control* control = node.control();
    if (!control->interactable) {
        return;
    }
    pressing_ = true;
    pressedId_ = node.id;
    pressedItem_ = -1;
    control->setPressed(true);
    control->pointerPressed(node.screen, position);
}

void PointerRouter::release(InterfaceFrame& frame, Vec2 position) {
    if (!pressing_) {
        return;
    }
    pressing_ = false;
    int pressed = frame.find(pressedId_);
    if (pressed < 0) {
        return;  // the pressed object went away before the release
    }
    InterfaceNode& node = frame.nodes[static_cast<size_t>(pressed)];
    if (pressedItem_ >= 0) {
        // An item is chosen only if the list is still open and the release is on the item that was
        // pressed; otherwise the list stays as it is.
        if (node.shown && node.dropdown && node.dropdown->isOpen() &&
            node.dropdown->itemAt(node.screen, position) == pressedItem_) {
            node.dropdown->setValue(pressedItem_);
            node.dropdown->hide();
        }
        return;
    }
    Control* control = node.control();
    if (!control) {
        return;
    }
    // The pressed look ends wherever the release happens, but the click below needs the pointer
    // still over the same control.
    control->setPressed(false);
    if (node.shown && frame.controlFor(frame.hitTest(position)) == pressed) {
        control->click();
    }
}

void PointerRouter::move(InterfaceFrame& frame, Vec2 position) {
    setHover(frame, frame.openDropdown() >= 0 ? -1 : frame.controlFor(frame.hitTest(position)));
    // Dragging does not depend on what is under the pointer, so a slider keeps following it
    // outside its rectangle.
    if (pressing_ && pressedItem_ < 0) {
        int pressed = frame.find(pressedId_);
        if (pressed >= 0 && frame.nodes[static_cast<size_t>(pressed)].shown) {
            InterfaceNode& node = frame.nodes[static_cast<size_t>(pressed)];
            if (node.control()) {
                node.control()->pointerDragged(node.screen, position);
            }
        }
    }
}

void PointerRouter::setHover(InterfaceFrame& frame, int node) {
    // The 0 is only a filler; hovering_ tells whether hoverId_ counts.
    std::uint64_t id = node >= 0 ? frame.nodes[static_cast<size_t>(node)].id : 0;
    if (hovering_ && (node < 0 || id != hoverId_)) {
        int previous = frame.find(hoverId_);
        if (previous >= 0 && frame.nodes[static_cast<size_t>(previous)].control()) {
            frame.nodes[static_cast<size_t>(previous)].control()->setHovered(false);
        }
    }
    hovering_ = node >= 0;
    hoverId_ = id;
    if (hovering_) {
        frame.nodes[static_cast<size_t>(node)].control()->setHovered(true);
    }
}

}  // namespace platform
