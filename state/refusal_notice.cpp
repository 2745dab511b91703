#include "state/refusal_notice.h"

#include "platform/widgets/label.h"

namespace state {

void RefusalNotice::show(const platform::ObjectRef& panel, bool notSaved) {
    platform::Object* o = panel.get();
    if (!o)
        return;
    if (auto* label = o->getComponentInChildren<platform::Label>(true)) {
        if (!ownText_ && label->text != kNotSavedNotice)
            ownText_ = label->text;
        if (notSaved)
            label->text = kNotSavedNotice;
        else if (ownText_)
            label->text = *ownText_;
    }
    platform::setActive(panel, true);
}

}  // namespace state
