// Sprite: a widget that shows a picture by name from an atlas ("SelectButton-2.jpg" is a sprite
// name, not a file), drawn simple (stretched to the widget's size) or sliced (nine patches with
// fixed borders). Relies on Widget. Loads no picture: the backend finds it by atlas and name.
#pragma once

#include "platform/ui/Widget.h"

#include <glm/glm.hpp>
#include <string>

namespace platform {

enum class SpriteType { Simple, Sliced };

class Sprite : public Widget {
public:
    std::string atlas;  // empty: the game's one atlas
    std::string spriteName;
    SpriteType type = SpriteType::Simple;
    glm::vec4 border{0.0f};  // sliced: left, bottom, right, top, in UI units
    // A name the atlas lacks is drawn as a plate of the sprite's plain colour; false draws
    // nothing instead (a picture such as the title, where a blank box would be worse).
    bool plainWhenMissing = true;
};

}  // namespace platform
