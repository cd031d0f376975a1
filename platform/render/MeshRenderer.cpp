// MeshRenderer's material sharing and own copy, and the registry of enabled renderers.
#include "platform/render/MeshRenderer.h"

#include <algorithm>

namespace platform {
namespace {
std::vector<MeshRenderer*>& Registry() {
    static std::vector<MeshRenderer*> renderers;
    return renderers;
}
std::size_t& Holes() {
    static std::size_t holes = 0;
    return holes;
}
}  // namespace

MeshRenderer::~MeshRenderer() {
    Unregister();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    material_ = std::move(material);
    ownsMaterial_ = false;
}

Material& MeshRenderer::material() {
    if (!ownsMaterial_) {
        auto own = material_ ? std::make_shared<Material>(*material_) : std::make_shared<Material>();
        own->name = (own->name.empty() ? std::string("Default") : own->name) + " (Instance)";
        material_ = std::move(own);
        ownsMaterial_ = true;
    }
    return *material_;
}

void MeshRenderer::OnEnable() {
    if (registered_) return;
    registryIndex_ = Registry().size();
    Registry().push_back(this);
    registered_ = true;
}

void MeshRenderer::OnDisable() {
    Unregister();
}

void MeshRenderer::Unregister() {
    if (!registered_) return;
    auto& renderers = Registry();
    if (registryIndex_ + 1 == renderers.size()) {
        renderers.pop_back();
    } else {
        renderers[registryIndex_] = nullptr;
        ++Holes();
    }
    registered_ = false;
}

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() {
    auto& renderers = Registry();
    if (Holes() > 0) {
        std::size_t kept = 0;
        for (MeshRenderer* renderer : renderers) {
            if (renderer == nullptr) continue;
            renderer->registryIndex_ = kept;
            renderers[kept++] = renderer;
        }
        renderers.resize(kept);
        Holes() = 0;
    }
    return renderers;
}

}  // namespace platform
