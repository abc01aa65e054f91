#pragma once
// Guarded access to the scene-configured lists of the selection screens: an index the lists
// do not cover, or an empty reference, skips its step instead of failing.

#include "engine/core/scene_object.h"

#include <vector>

namespace game::lists {

template <class T>
T* at(std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}
template <class T>
const T* at(const std::vector<T>& list, int index) {
    return index >= 0 && index < static_cast<int>(list.size()) ? &list[static_cast<size_t>(index)] : nullptr;
}

inline void show(const eng::ObjectHandle& object, bool shown) {
    if (eng::SceneObject* o = object.get()) o->setActive(shown);
}
inline void showAll(const std::vector<eng::ObjectHandle>& objects, bool shown) {
    for (const eng::ObjectHandle& o : objects)
        show(o, shown);
}
inline void showAt(const std::vector<eng::ObjectHandle>& objects, int index, bool shown) {
    if (const eng::ObjectHandle* o = at(objects, index)) show(*o, shown);
}

} // namespace game::lists
