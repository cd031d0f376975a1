// Material: what a mesh is drawn with: a colour with alpha, named textures (a packaged resource
// by name, or a texture the game generated, by handle) each with its own offset and scale, and
// the transparent flag / render queue. A plain value; renderers share one through a shared_ptr
// until they ask for their own copy. Relies on glm only; loads no texture.
#pragma once

#include <glm/glm.hpp>
#include <map>
#include <string>
#include <string_view>

namespace platform {

// A texture as the backend will find it: a resource path (Assets/Resources, no extension) or the
// handle of a texture made at run time (e.g. a capture). Neither set: no texture.
struct TextureRef {
    std::string resource;
    int generated = 0;  // 0: none
    bool empty() const { return resource.empty() && generated == 0; }
    bool operator==(const TextureRef&) const = default;
};

struct TextureSlot {
    TextureRef texture;
    glm::vec2 offset{0.0f};
    glm::vec2 scale{1.0f};
};

class Material {
public:
    static constexpr int kQueueOpaque = 2000;
    static constexpr int kQueueTransparent = 3000;

    std::string name;
    glm::vec4 color{1.0f};     // rgb and alpha, 0..1
    bool transparent = false;  // blended by alpha; a fade needs it
    float emission = 0.0f;     // share of the colour shown whatever the light: 1 glows, 0 is lit
    // Radius (scene units) of a box's edges rounded by shading alone, without more triangles:
    // for boxes drawn in their hundreds (a board's tiles). 0: sharp edges.
    float shadedBevel = 0.0f;
    int renderQueue = -1;  // -1: from the transparent flag (2000 opaque, 3000 transparent)
    // Transparent only: where something nearer hides it, drawn again over that at this share of
    // its alpha (a mark behind the block still shows through it). 0: hidden like anything else.
    float seenThrough = 0.0f;

    int EffectiveRenderQueue() const;

    // Texture slots by property name ("_MainTex", "_Texture1", ...). Setting the offset or scale
    // of a slot that has no texture yet makes the slot: the values wait for the texture.
    void SetTexture(std::string_view property, TextureRef texture);
    TextureRef GetTexture(std::string_view property) const;
    void SetTextureOffset(std::string_view property, const glm::vec2& offset);
    glm::vec2 GetTextureOffset(std::string_view property) const;  // (0, 0) for an unknown slot
    void SetTextureScale(std::string_view property, const glm::vec2& scale);
    glm::vec2 GetTextureScale(std::string_view property) const;  // (1, 1) for an unknown slot
    bool HasTexture(std::string_view property) const;
    const std::map<std::string, TextureSlot, std::less<>>& textures() const { return textures_; }

private:
    TextureSlot& Slot(std::string_view property);  // made (identity placement) when missing
    std::map<std::string, TextureSlot, std::less<>> textures_;
};

}  // namespace platform
