// GlRenderer: gathers the frame's renderers once into draw records (model matrix, colour,
// texture, pass), then per camera clears, sorts, uploads and draws; the UI goes last.
#include "platform/sdl/render/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/Camera.h"
#include "platform/render/ScreenSize.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/sdl/render/RenderLog.h"
#include "platform/ui/Widget.h"

namespace platform::sdl {
namespace {

const Material& DefaultMaterial() {
    static const Material white;
    return white;
}

bool IsWater(const Material& material) {
    const auto& slots = material.textures();
    return std::any_of(kWaterTextureNames.begin(), kWaterTextureNames.end(),
                       [&](const char* name) { return slots.find(std::string_view(name)) != slots.end(); });
}

// The bevel of MeshKind::BevelledCube, in the unit cube's units.
constexpr float kBevel = 0.07f;

bool IsTransparent(const Material& material) {
    return material.transparent || material.EffectiveRenderQueue() > 2500;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(const GlRendererOptions& options) {
    std::unique_ptr<GlRenderer> self(new GlRenderer());
    self->textures_ = std::make_unique<GlTextureStore>(options.resourcesFolder);
    self->meshes_ = GlMeshPipeline::Create(self->textures_->White(), options.dialect);
    self->water_ = GlWaterPipeline::Create(self->textures_->White(), self->textures_->FlatNormal(),
                                           self->textures_->NoDistortion(), options.dialect);
    self->ui_ = GlUiPipeline::Create(self->textures_->White(), options.dialect);
    if (!self->meshes_ || !self->water_ || !self->ui_) {
        RenderLog("gl: the renderer cannot start without its shaders");
        return nullptr;
    }
    self->shadow_ = std::make_unique<GlShadowMap>();
    self->cube_ = GlMesh::Upload(MakeCubeGeometry());
    self->bevelledCube_ = GlMesh::Upload(MakeBevelledCubeGeometry(kBevel));
    self->quad_ = GlMesh::Upload(MakeQuadGeometry());
    self->plane_ = GlMesh::Upload(MakePlaneGeometry());
    return self;
}

GlRenderer::~GlRenderer() = default;

void GlRenderer::SetDrawableSize(int width, int height) {
    if (width <= 0 || height <= 0) {
        // A minimised window may report this every frame: one line, then the old size stays.
        if (!reportedBadSize_)
            RenderLog("gl: drawable size %dx%d ignored; keeping %dx%d", width, height, Width(), Height());
        reportedBadSize_ = true;
        return;
    }
    width_ = width;
    height_ = height;
}

int GlRenderer::Width() const {
    return width_ > 0 ? width_ : static_cast<int>(GetScreenSize().width);
}
int GlRenderer::Height() const {
    return height_ > 0 ? height_ : static_cast<int>(GetScreenSize().height);
}

void GlRenderer::SetGeneratedTexture(int handle, const RgbaImage& image) {
    if (handle == 0 || image.Empty()) {
        RenderLog("gl: generated texture %d ignored (no handle or empty image)", handle);
        return;
    }
    generated_[handle] = UploadTexture(image, true, true);
}

void GlRenderer::SetCustomMesh(int handle, const MeshGeometry& geometry) {
    if (handle == 0 || geometry.indices.empty()) {
        RenderLog("gl: custom mesh %d ignored (no handle or no triangles)", handle);
        return;
    }
    customMeshes_[handle] = GlMesh::Upload(geometry);
}

GLuint GlRenderer::TextureFor(const TextureRef& ref) {
    if (ref.generated != 0) {
        auto found = generated_.find(ref.generated);
        if (found != generated_.end()) return found->second.Get();
    }
    return ref.resource.empty() ? 0 : textures_->Find(ref.resource);
}

const GlMesh* GlRenderer::MeshFor(MeshKind kind, int customHandle) {
    switch (kind) {
        case MeshKind::Cube:
            return &cube_;
        case MeshKind::BevelledCube:
            return &bevelledCube_;
        case MeshKind::Quad:
            return &quad_;
        case MeshKind::Plane:
            return &plane_;
        case MeshKind::Custom:
            break;
    }
    auto found = customMeshes_.find(customHandle);
    if (found != customMeshes_.end()) return &found->second;
    if (std::find(reportedMissingMeshes_.begin(), reportedMissingMeshes_.end(), customHandle) ==
        reportedMissingMeshes_.end()) {
        reportedMissingMeshes_.push_back(customHandle);
        RenderLog("gl: no custom mesh with handle %d; its renderers draw nothing", customHandle);
    }
    return nullptr;
}

void GlRenderer::Gather(const RenderFrame& frame) {
    meshItems_.clear();
    meshCentres_.clear();
    waterItems_.clear();
    anyCaster_ = false;
    castersKey_ = 14695981039346656037ull;
    for (const MeshRenderer* renderer : frame.renderers) {
        if (!renderer) continue;
        const GlMesh* mesh = MeshFor(renderer->mesh, renderer->customMesh.id);
        if (!mesh) continue;
        const Material& material =
            renderer->sharedMaterial() ? *renderer->sharedMaterial() : DefaultMaterial();
        const glm::mat4 model = renderer->transform().localToWorldMatrix();
        const auto& slots = material.textures();
        if (IsWater(material)) {
            WaterDraw water;
            water.mesh = mesh;
            water.model = model;
            water.colour = material.color;
            for (std::size_t i = 0; i < kWaterTextureNames.size(); ++i) {
                auto slot = slots.find(std::string_view(kWaterTextureNames[i]));
                if (slot == slots.end()) {
                    water.scaleOffset[i] = glm::vec4(1.f, 1.f, 0.f, 0.f);
                    continue;
                }
                water.textures[i] = TextureFor(slot->second.texture);
                water.scaleOffset[i] = glm::vec4(slot->second.scale, slot->second.offset);
            }
            waterItems_.push_back(water);
            continue;
        }
        MeshDraw draw;
        draw.mesh = mesh;
        draw.transparent = IsTransparent(material);
        draw.queue = material.EffectiveRenderQueue();
        draw.instance.model = model;
        draw.instance.colour = material.color;
        draw.instance.uvScaleOffset = glm::vec4(1.f, 1.f, 0.f, 0.f);
        const bool box = renderer->mesh == MeshKind::Cube;
        draw.instance.surface = glm::vec4(std::clamp(material.emission, 0.f, 1.f),
                                          box ? std::max(material.shadedBevel, 0.f) : 0.f, 0.f, 0.f);
        // Boxes cast the sun's shadow; flat quads and planes only receive it.
        draw.castsShadow =
            !draw.transparent && renderer->mesh != MeshKind::Quad && renderer->mesh != MeshKind::Plane;
        if (renderer->mesh == MeshKind::BevelledCube)
            draw.shadowMesh = &cube_;  // the same shadow, fewer triangles
        if (draw.castsShadow) {
            // The unit box's bounds under the model matrix: centre +- half the absolute columns.
            const glm::vec3 centre(model[3]);
            const glm::vec3 half = 0.5f * (glm::abs(glm::vec3(model[0])) + glm::abs(glm::vec3(model[1])) +
                                           glm::abs(glm::vec3(model[2])));
            // Every caster's matrix goes into the key that tells whether the map is still right.
            std::uint32_t bits[16];
            std::memcpy(bits, &model[0][0], sizeof(bits));
            for (std::uint32_t b : bits) castersKey_ = (castersKey_ ^ b) * 1099511628211ull;
            if (std::isfinite(centre.x + centre.y + centre.z + half.x + half.y + half.z)) {
                castersLow_ = anyCaster_ ? glm::min(castersLow_, centre - half) : centre - half;
                castersHigh_ = anyCaster_ ? glm::max(castersHigh_, centre + half) : centre + half;
                anyCaster_ = true;
            }
        }
        auto main = slots.find(std::string_view("_MainTex"));
        if (main != slots.end()) {
            draw.texture = TextureFor(main->second.texture);
            draw.instance.uvScaleOffset = glm::vec4(main->second.scale, main->second.offset);
        }
        meshItems_.push_back(draw);
        meshCentres_.push_back(glm::vec3(model[3]));
    }
}

void GlRenderer::DrawOneCamera(const Camera& camera) {
    glViewport(0, 0, Width(), Height());
    glDepthMask(GL_TRUE);
    switch (camera.clearFlags) {
        case CameraClearFlags::Skybox:  // no sky of our own: the background colour stands in
        case CameraClearFlags::SolidColor: {
            const glm::vec4& c = camera.backgroundColor;
            glClearColor(c.r, c.g, c.b, c.a);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            break;
        }
        case CameraClearFlags::Depth:
            glClear(GL_DEPTH_BUFFER_BIT);
            break;
        case CameraClearFlags::Nothing:
            break;
    }
    const glm::mat4 viewProjection = camera.projectionMatrix() * camera.worldToCameraMatrix();
    const CameraPose pose = camera.pose();
    const glm::vec3 forward = pose.rotation * glm::vec3(0.f, 0.f, 1.f);
    for (std::size_t i = 0; i < meshItems_.size(); ++i) {
        if (!meshItems_[i].transparent) continue;
        const float depth = glm::dot(meshCentres_[i] - pose.position, forward);
        meshItems_[i].viewDepth = std::isfinite(depth) ? depth : 0.f;  // keeps the sort well-ordered
    }
    DrawStats stats;
    meshes_->Prepare(meshItems_);
    SceneLighting lighting;
    // The map is drawn again only when a caster has moved (the board stands still; the block
    // moves only while it rolls).
    if (anyCaster_ && (castersKey_ == shadowKey_ || shadow_->Fit(castersLow_, castersHigh_))) {
        if (castersKey_ != shadowKey_) {
            DrawStats shadowStats;
            shadow_->Begin();
            meshes_->DrawShadowCasters(shadow_->LightViewProjection(), shadowStats);
            shadow_->End();
            shadowKey_ = castersKey_;
            stats_.shadowDrawCalls += shadowStats.drawCalls;
            stats.drawCalls += shadowStats.drawCalls;
        }
        lighting = shadow_->Lighting();
    }
    meshes_->SetLighting(lighting);
    water_->SetLighting(lighting);
    meshes_->DrawOpaque(viewProjection, stats);
    water_->Draw(viewProjection, pose.position, waterItems_, stats);
    meshes_->DrawTransparent(viewProjection, stats);
    stats_.cameras += 1;
    stats_.drawCalls += stats.drawCalls;
    stats_.meshInstances += stats.instances;
}

void GlRenderer::DrawFrame(const RenderFrame& frame) {
    stats_ = {};
    text_.BeginFrame();
    Gather(frame);
    if (frame.cameras.empty()) {
        glViewport(0, 0, Width(), Height());
        glClearColor(0.f, 0.f, 0.f, 1.f);
        glDepthMask(GL_TRUE);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }
    for (const Camera* camera : frame.cameras) {
        if (camera) DrawOneCamera(*camera);
    }
    Widget::DrawList(widgets_);
    DrawStats ui;
    uiPass_.Draw(widgets_, atlases_, text_, *ui_, Width(), Height(), ui);
    stats_.drawCalls += ui.drawCalls;
    stats_.uiDrawCalls = ui.drawCalls;
    stats_.uiQuads = ui.instances;
}

void GlRenderer::DrawCamera(const Camera& camera, const RenderFrame& frame) {
    stats_ = {};
    Gather(frame);
    DrawOneCamera(camera);
}

PixelImage GlRenderer::ReadPixels(int x, int y, int width, int height) {
    PixelImage image;
    if (!IsReadableRect(width, height)) return image;
    image.width = width;
    image.height = height;
    image.rgba.assign(static_cast<std::size_t>(width) * height * 4, 0);
    const int left = std::max(x, 0), bottom = std::max(y, 0);
    const int right = std::min(x + width, Width()), top = std::min(y + height, Height());
    if (right <= left || top <= bottom) return image;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ROW_LENGTH, width);
    std::uint8_t* first =
        image.rgba.data() +
        (static_cast<std::size_t>(bottom - y) * width + static_cast<std::size_t>(left - x)) * 4;
    glReadPixels(left, bottom, right - left, top - bottom, GL_RGBA, GL_UNSIGNED_BYTE, first);
    glPixelStorei(GL_PACK_ROW_LENGTH, 0);
    return image;
}

}  // namespace platform::sdl
