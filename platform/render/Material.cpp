// Material texture slots by name; unknown slots read as the identity placement.
#include "platform/render/Material.h"

namespace platform {

// Keeps texture slots in an ordered map whose transparent comparator lets lookups use a
// string_view without building a string. The setters go through operator[], so the first write to
// a name makes a slot and leaves its other fields at their defaults; the getters use find and
// never add one. A renderQueue of 0 or more beats the transparent flag.
int Material::EffectiveRenderQueue() const {
    if (renderQueue >= 0) return renderQueue;
    return transparent ? kQueueTransparent : kQueueOpaque;
}

TextureSlot& Material::Slot(std::string_view property) {
    // Found without making a key: a slot changed every frame (the water's scrolling offsets)
    // allocates nothing, whatever the length of its name and the library's short strings.
    auto it = textures_.find(property);
    if (it == textures_.end()) it = textures_.emplace(std::string(property), TextureSlot{}).first;
    return it->second;
}

void Material::SetTexture(std::string_view property, TextureRef texture) {
    Slot(property).texture = std::move(texture);
}

TextureRef Material::GetTexture(std::string_view property) const {
    const auto it = textures_.find(property);
    return it == textures_.end() ? TextureRef{} : it->second.texture;
}

void Material::SetTextureOffset(std::string_view property, const glm::vec2& offset) {
    Slot(property).offset = offset;
}

glm::vec2 Material::GetTextureOffset(std::string_view property) const {
    const auto it = textures_.find(property);
    return it == textures_.end() ? glm::vec2(0.0f) : it->second.offset;
}

void Material::SetTextureScale(std::string_view property, const glm::vec2& scale) {
    Slot(property).scale = scale;
}

glm::vec2 Material::GetTextureScale(std::string_view property) const {
    const auto it = textures_.find(property);
    return it == textures_.end() ? glm::vec2(1.0f) : it->second.scale;
}

bool Material::HasTexture(std::string_view property) const {
    const auto it = textures_.find(property);
    // A slot made only by setting an offset or scale is found here but still holds an empty
    // texture.
    return it != textures_.end() && !it->second.texture.empty();
}

}  // namespace platform
