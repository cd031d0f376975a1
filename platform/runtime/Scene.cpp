// SceneRegistry: the build's scenes by name and index. Loading is the Runtime's job.
#include "platform/runtime/Scene.h"

#include "platform/runtime/Assert.h"

namespace platform {

// Stores scenes in the order they were added, so a scene's index is its position in the vector and
// stays fixed, since entries are only appended. IndexOf turns a name into that index by a linear
// search, which Add also uses to keep names unique; NameAt and BuilderAt lead from the index back
// to the entry.
int SceneRegistry::Add(std::string name, SceneBuilder builder) {
    TUMBRIX_ASSERT(IndexOf(name) < 0, "a scene of that name is already registered");
    TUMBRIX_ASSERT(static_cast<bool>(builder), "a scene needs a builder");
    scenes_.push_back({std::move(name), std::move(builder)});
    return count() - 1;
}

int SceneRegistry::IndexOf(std::string_view name) const {
    for (int i = 0; i < count(); ++i) {
        if (scenes_[static_cast<std::size_t>(i)].name == name) return i;
    }
    return -1;
}

const std::string& SceneRegistry::NameAt(int index) const {
    TUMBRIX_ASSERT(index >= 0 && index < count(), "scene index out of range");
    return scenes_[static_cast<std::size_t>(index)].name;
}

// The reference points into the vector's storage, which a later Add may reallocate, so do not keep
// it across one.
const SceneBuilder& SceneRegistry::BuilderAt(int index) const {
    TUMBRIX_ASSERT(index >= 0 && index < count(), "scene index out of range");
    return scenes_[static_cast<std::size_t>(index)].builder;
}

}  // namespace platform
