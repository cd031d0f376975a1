// SceneRegistry: the scenes of the build, by name and by build order, each with the builder
// that creates its objects. Loading itself is done by the Runtime (Runtime::LoadScene).
// A builder is the only code that knows a scene's layout; it runs inside a build, so the
// creation steps of everything it makes run when it returns.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

class Runtime;

using SceneBuilder = std::function<void(Runtime&)>;

class SceneRegistry {
public:
    // Appends a scene in build order and returns its index. A duplicate name asserts.
    int Add(std::string name, SceneBuilder builder);
    // Index of the scene named `name`, or -1.
    int IndexOf(std::string_view name) const;
    int count() const { return static_cast<int>(scenes_.size()); }
    const std::string& NameAt(int index) const;
    const SceneBuilder& BuilderAt(int index) const;

private:
    struct Entry {
        std::string name;
        SceneBuilder builder;
    };
    std::vector<Entry> scenes_;
};

}  // namespace platform
