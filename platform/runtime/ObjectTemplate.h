// ObjectTemplate: a recipe for copies of an object ("prefab"): the copy's name and a function
// that adds the copy's components and children under the freshly made object and sets their
// fields. Runtime::Instantiate makes copies; the template itself is never a scene object.
// Copies keep the template's name. Cloning an existing scene object is not offered.
#pragma once

#include <functional>
#include <string>

namespace platform {

class SceneObject;

struct ObjectTemplate {
    std::string name;
    // Builds the copy's content under `copy` (components, children, local pose, layer, ...).
    // May be empty: the copy is then a bare object.
    std::function<void(SceneObject& copy)> build;
};

}  // namespace platform
