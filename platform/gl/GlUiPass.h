// Turns the UI layer's draw list into UI quads: sprites from their atlas (simple or sliced) and
// labels as cached text textures, each with the widget's final alpha, mapped through the widget's
// transform chain into its root's space and then into drawable pixels. Relies on the UI models,
// the sprite atlases and the text cache; issues no GL calls but through GlUiPipeline.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/gl/GlUiPipeline.h"
#include "platform/gl/SpriteAtlas.h"
#include "platform/gl/TextCache.h"
#include "platform/gl/TextPlacement.h"

namespace platform {
class Widget;
class Label;
class Sprite;
}  // namespace platform

namespace platform::gl {

class SpriteAtlases {
public:
    // The atlas with this name ("" is the game's one atlas), made empty on first use.
    SpriteAtlas& Get(std::string_view name);
    const SpriteFrame* Find(std::string_view atlas, std::string_view sprite) const;

private:
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_map<std::string, SpriteAtlas, Hash, std::equal_to<>> atlases_;
};

// Bare widgets (panels) draw nothing; a widget outside any UI root is skipped. A sprite name no
// atlas holds is logged once per name and drawn as its plain colour, so its place stays visible.
// Labels are rasterised at their font size on screen whatever their transform's scale, so a
// scale animation never makes new textures.
class GlUiPass {
public:
    // Labels drawn in the last frame with their ink, in draw order.
    const std::vector<TextPlacement>& LastTextPlacements() const { return placements_; }

    // `drawableWidth` x `drawableHeight` pixels show the screen of the shared screen size.
    void Draw(std::span<Widget* const> widgets, const SpriteAtlases& atlases, TextCache& text,
              GlUiPipeline& pipeline, int drawableWidth, int drawableHeight, DrawStats& stats);

private:
    // `colour`: the widget's draw colour (its alpha down the hierarchy included).
    void AddSprite(const Sprite& sprite, const glm::vec4& colour, const glm::mat4& toPixels,
                   const SpriteAtlases& atlases, GlUiPipeline& pipeline);
    void AddLabel(const Label& label, const glm::vec4& colour, const glm::mat4& toPixels, float pixelsPerUnit,
                  TextCache& text, GlUiPipeline& pipeline);
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
    };
    std::unordered_set<std::string, Hash, std::equal_to<>> reportedSprites_;  // logged once per name
    std::vector<TextPlacement> placements_;
};

}  // namespace platform::gl
