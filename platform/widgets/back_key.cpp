#include "platform/widgets/back_key.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/widgets/button.h"
#include "platform/widgets/modal.h"
#include "platform/widgets/widget_system.h"

namespace platform {

REALM_DESCRIBE(BackKey) {
    type.field("key", &BackKey::key)
        .field("panels", &BackKey::panels)
        .field("closeControls", &BackKey::closeControls)
        .field("onNothingOpen", &BackKey::onNothingOpen);
    type.operation("Back", &BackKey::Back);
}

namespace {

Object* findShownNamed(Object& under, const std::string& name) {
    for (const auto& child : under.children()) {
        Object* o = child.get();
        if (!o || !o->activeSelf())
            continue;
        if (o->name() == name) {
            auto* button = o->getComponent<Button>();
            if (button && button->enabled() && button->interactable)
                return o;
        }
        if (Object* below = findShownNamed(*o, name))
            return below;
    }
    return nullptr;
}

}  // namespace

Object* BackKey::closeControlOf(Object& panel) const {
    for (const std::string& name : closeControls)
        if (Object* control = findShownNamed(panel, name))
            return control;
    return nullptr;
}

void BackKey::Back() {
    back();
}

bool BackKey::back() {
    auto* widgets = engine().system<WidgetSystem>();
    if (widgets) {
        InterfaceFrame& frame = widgets->refresh();
        if (int top = frame.topModal(); top >= 0) {
            Object& dialog = *frame.nodes[static_cast<std::size_t>(top)].object;
            if (Object* close = closeControlOf(dialog))
                return pressControl(engine(), close->path());
            if (Modal* modal = dialog.getComponent<Modal>();
                modal && !modal->onOutsidePress.empty()) {
                modal->outsidePressed();
                return true;
            }
            log::info("back key: the dialog '" + dialog.path() +
                      "' has no way back of its own; it stays until one of its choices is taken");
            return false;
        }
    }
    for (const ObjectRef& ref : panels) {
        Object* panel = ref.get();
        if (!panel || !panel->activeInHierarchy())
            continue;
        if (Object* close = closeControlOf(*panel))
            return pressControl(engine(), close->path());
        panel->setActive(false);
        return true;
    }
    if (onNothingOpen.empty())
        return false;
    invokeAll(onNothingOpen);
    return true;
}

void BackKey::onFrame() {
    if (!key.empty() && engine().input().keyDown(key))
        Back();
}

}  // namespace platform
