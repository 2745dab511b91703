#include "platform/core/tag_index.h"

#include "platform/core/object.h"

namespace platform {

namespace {
constexpr size_t kNoSlot = Object::kNotTagged;
}

void TagIndex::add(Object& object) {
    if (object.tagSlot_ != kNoSlot)
        return;
    List& list = lists_[object.tag_];
    object.tagSlot_ = list.refs.size();
    list.refs.push_back(object.ref());
    ++list.live;
    ++changes_;
}

void TagIndex::remove(Object& object) {
    remove(object, object.tag_);
}

void TagIndex::remove(Object& object, const std::string& tag) {
    if (object.tagSlot_ == kNoSlot)
        return;
    size_t slot = object.tagSlot_;
    object.tagSlot_ = kNoSlot;
    ++changes_;
    auto it = lists_.find(tag);
    if (it == lists_.end() || slot >= it->second.refs.size() ||
        !(it->second.refs[slot] == object.ref()))
        return;
    List& list = it->second;
    list.refs[slot] = ObjectRef();
    --list.live;
    // Closing up moves the objects behind the holes, so it waits until they are most of the list.
    if (list.refs.size() > 64 && list.live * 4 < list.refs.size())
        closeUp(list);
}

void TagIndex::closeUp(List& list) {
    size_t to = 0;
    for (const ObjectRef& r : list.refs) {
        Object* o = r.get();
        if (!o)
            continue;
        o->tagSlot_ = to;
        list.refs[to++] = r;
    }
    list.refs.resize(to);
    list.live = to;
    list.head = 0;
}

const TagIndex::List* TagIndex::find(std::string_view tag) const {
    auto it = lists_.find(tag);
    return it == lists_.end() ? nullptr : &it->second;
}

Object* TagIndex::first(std::string_view tag) const {
    if (const List* list = find(tag)) {
        for (size_t i = list->head; i < list->refs.size(); ++i) {
            if (Object* o = list->refs[i].get()) {
                list->head = i;
                return o;
            }
        }
        list->head = list->refs.size();
    }
    return nullptr;
}

std::vector<Object*> TagIndex::all(std::string_view tag) const {
    std::vector<Object*> out;
    if (const List* list = find(tag)) {
        out.reserve(list->live);
        for (const ObjectRef& r : list->refs) {
            if (Object* o = r.get())
                out.push_back(o);
        }
    }
    return out;
}

int TagIndex::count(std::string_view tag) const {
    const List* list = find(tag);
    return list ? static_cast<int>(list->live) : 0;
}

}  // namespace platform
