// GlRenderer: gathers the frame's renderers once into draw records (model matrix, colour,
// texture, pass), then per camera clears, sorts, uploads and draws; the UI goes last.
#include "platform/gl/GlRenderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

#include "platform/gl/RenderLog.h"
#include "platform/render/Camera.h"
#include "platform/render/ScreenSize.h"
#include "platform/runtime/SceneObject.h"
#include "platform/runtime/Transform.h"
#include "platform/ui/Widget.h"

namespace platform::gl {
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

// A box in scene units: centre and half sizes along the axes.
struct Box {
    glm::vec3 centre;
    glm::vec3 half;
};

// The mesh's bounds under `m`, an affine matrix: the middle moved, the half sizes summed over the
// absolute columns.
Box BoundsOf(const glm::vec3& low, const glm::vec3& high, const glm::mat4& m) {
    const glm::vec3 middle = 0.5f * (low + high), half = 0.5f * (high - low);
    return {glm::vec3(m * glm::vec4(middle, 1.0f)), glm::abs(glm::vec3(m[0])) * half.x +
                                                        glm::abs(glm::vec3(m[1])) * half.y +
                                                        glm::abs(glm::vec3(m[2])) * half.z};
}
Box BoundsOf(const GlMesh& mesh, const glm::mat4& m) {
    return BoundsOf(mesh.BoundsLow(), mesh.BoundsHigh(), m);
}

// Texels of the shadow map a caster covers, as [x0, x1) x [y0, y1) (not clamped to the map).
glm::ivec4 TexelsOf(const ShadowCaster& caster, const glm::mat4& lightViewProjection) {
    const Box clip = BoundsOf(*caster.mesh, lightViewProjection * caster.model);
    const float n = static_cast<float>(GlShadowMap::kSize);
    const glm::vec2 lo = (glm::vec2(clip.centre - clip.half) * 0.5f + 0.5f) * n;
    const glm::vec2 hi = (glm::vec2(clip.centre + clip.half) * 0.5f + 0.5f) * n;
    // Clamped first, so a caster far off the map cannot overflow the integers.
    const auto at = [](float v) { return static_cast<int>(std::clamp(v, -1.0f, 1e5f)); };
    return {at(std::floor(lo.x)), at(std::floor(lo.y)), at(std::ceil(hi.x)), at(std::ceil(hi.y))};
}

bool SameCaster(const ShadowCaster& a, const ShadowCaster& b) {
    return a.mesh == b.mesh && std::memcmp(&a.model, &b.model, sizeof(glm::mat4)) == 0;
}

// Frames a caster list stays still before the casters that moved go back into the map.
constexpr int kSettleFrames = 30;

// The one box that holds the moving casters, when they are turned alike and together fill most
// of it (the parts of one block); false for anything else (two blocks apart, a sheared caster).
bool BoxOfMoving(const std::vector<ShadowCaster>& casters, const std::vector<std::uint8_t>& moving,
                 MovingBox& out) {
    bool any = false;
    glm::mat3 axes(1.0f);
    glm::vec3 low(0.0f), high(0.0f);
    float volumes = 0.0f;
    for (std::size_t i = 0; i < casters.size(); ++i) {
        if (!moving[i]) continue;
        const glm::mat4& m = casters[i].model;
        glm::mat3 turn(1.0f);
        glm::vec3 scale(0.0f);
        for (int k = 0; k < 3; ++k) {
            scale[k] = glm::length(glm::vec3(m[k]));
            if (!(scale[k] > 1e-6f) || !std::isfinite(scale[k])) return false;
            turn[k] = glm::vec3(m[k]) / scale[k];
        }
        if (!any) {
            axes = turn;
            if (std::abs(glm::dot(axes[0], axes[1])) > 1e-3f ||
                std::abs(glm::dot(axes[0], axes[2])) > 1e-3f || std::abs(glm::dot(axes[1], axes[2])) > 1e-3f)
                return false;
        } else {
            for (int k = 0; k < 3; ++k) {
                if (glm::dot(turn[k], axes[k]) < 1.0f - 1e-4f) return false;
            }
        }
        const GlMesh& mesh = *casters[i].mesh;
        const glm::vec3 middle =
            glm::transpose(axes) *
            glm::vec3(m * glm::vec4(0.5f * (mesh.BoundsLow() + mesh.BoundsHigh()), 1.0f));
        const glm::vec3 half = 0.5f * (mesh.BoundsHigh() - mesh.BoundsLow()) * scale;
        low = any ? glm::min(low, middle - half) : middle - half;
        high = any ? glm::max(high, middle + half) : middle + half;
        volumes += 8.0f * half.x * half.y * half.z;
        any = true;
    }
    if (!any) return false;
    const glm::vec3 half = 0.5f * (high - low);
    if (8.0f * half.x * half.y * half.z > 1.25f * volumes) return false;
    out.axes = axes;
    out.centre = axes * (0.5f * (low + high));
    out.half = half;
    return true;
}

}  // namespace

std::unique_ptr<GlRenderer> GlRenderer::Create(const GlRendererOptions& options) {
    std::unique_ptr<GlRenderer> self(new GlRenderer(options.text));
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
    self->cubeCaps_ = GlMesh::Upload(MakeCubeCapsGeometry());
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
    casters_.clear();
    anyCaster_ = false;
    // What a material asks of its renderers, looked up once for a run of renderers that share
    // it (the board's hundreds of tiles do): the water's slots and the main texture's.
    const Material* looked = nullptr;
    bool isWater = false, transparent = false;
    int queue = 0;
    const TextureSlot* mainSlot = nullptr;
    GLuint mainTexture = 0;
    for (const MeshRenderer* renderer : frame.renderers) {
        if (!renderer) continue;
        const GlMesh* mesh = MeshFor(renderer->mesh, renderer->customMesh.id);
        if (!mesh) continue;
        const Material& material =
            renderer->sharedMaterial() ? *renderer->sharedMaterial() : DefaultMaterial();
        const glm::mat4 model = renderer->transform().localToWorldMatrix();
        const auto& slots = material.textures();
        if (&material != looked) {
            looked = &material;
            isWater = IsWater(material);
            transparent = IsTransparent(material);
            queue = material.EffectiveRenderQueue();
            auto main = slots.find(std::string_view("_MainTex"));
            mainSlot = main != slots.end() ? &main->second : nullptr;
            mainTexture = mainSlot ? TextureFor(mainSlot->texture) : 0;
        }
        if (isWater) {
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
        draw.transparent = transparent;
        draw.queue = queue;
        draw.seenThrough = transparent ? material.seenThrough : 0.f;
        draw.instance.model = model;
        draw.instance.colour = material.color;
        draw.instance.uvScaleOffset = glm::vec4(1.f, 1.f, 0.f, 0.f);
        const bool box = renderer->mesh == MeshKind::Cube;
        const bool joined = box && renderer->joinedSides != 0 && renderer->joinReach > 0.f;
        // Joined all round, only the top and bottom are left to draw: no side's triangles to set up.
        if (joined && (renderer->joinedSides & 15) == 15) mesh = &cubeCaps_;
        draw.mesh = mesh;
        draw.instance.surface = glm::vec4(
            std::clamp(material.emission, 0.f, 1.f), box ? std::max(material.shadedBevel, 0.f) : 0.f,
            joined ? float(renderer->joinedSides & 15) : 0.f, joined ? renderer->joinReach : 0.f);
        // Boxes cast the sun's shadow; flat quads and planes only receive it.
        if (!draw.transparent && renderer->mesh != MeshKind::Quad && renderer->mesh != MeshKind::Plane) {
            // A bevelled cube casts the same shadow as the plain cube, which has fewer triangles, and
            // a box drawn without its joined sides casts its whole shadow.
            const GlMesh* shadowMesh =
                renderer->mesh == MeshKind::Cube || renderer->mesh == MeshKind::BevelledCube ? &cube_ : mesh;
            const Box bounds = BoundsOf(*shadowMesh, model);
            if (std::isfinite(bounds.centre.x + bounds.centre.y + bounds.centre.z + bounds.half.x +
                              bounds.half.y + bounds.half.z)) {
                castersLow_ = anyCaster_ ? glm::min(castersLow_, bounds.centre - bounds.half)
                                         : bounds.centre - bounds.half;
                castersHigh_ = anyCaster_ ? glm::max(castersHigh_, bounds.centre + bounds.half)
                                          : bounds.centre + bounds.half;
                anyCaster_ = true;
                casters_.push_back({shadowMesh, model, renderer->mesh == MeshKind::BevelledCube});
            }
        }
        if (mainSlot) {
            draw.texture = mainTexture;
            draw.instance.uvScaleOffset = glm::vec4(mainSlot->scale, mainSlot->offset);
        }
        meshItems_.push_back(draw);
        meshCentres_.push_back(glm::vec3(model[3]));
    }
    strips_.Merge(meshItems_, meshCentres_, &cubeCaps_);
    meshBoundsCentre_.resize(meshItems_.size());
    meshBoundsHalf_.resize(meshItems_.size());
    for (std::size_t i = 0; i < meshItems_.size(); ++i) {
        const MeshDraw& d = meshItems_[i];
        const Box bounds = BoundsOf(*d.mesh, d.instance.model);
        meshBoundsCentre_[i] = bounds.centre;
        // A joined side reaches out past the mesh (see the lit shaders).
        meshBoundsHalf_[i] = bounds.half + glm::vec3(std::max(d.instance.surface.w, 0.f));
    }
}

// Flags the draws whose bounds reach into the view of `viewProjection` (a box wholly outside one
// of the six planes of its frustum is out; one whose numbers are not finite stays in).
void GlRenderer::CullFor(const glm::mat4& viewProjection) {
    glm::vec4 planes[6];
    const glm::vec4 row3(viewProjection[0][3], viewProjection[1][3], viewProjection[2][3],
                         viewProjection[3][3]);
    for (int axis = 0; axis < 3; ++axis) {
        const glm::vec4 row(viewProjection[0][axis], viewProjection[1][axis], viewProjection[2][axis],
                            viewProjection[3][axis]);
        planes[2 * axis] = row3 + row;
        planes[2 * axis + 1] = row3 - row;
    }
    meshVisible_.resize(meshItems_.size());
    for (std::size_t i = 0; i < meshItems_.size(); ++i) {
        const glm::vec3& c = meshBoundsCentre_[i];
        const glm::vec3& h = meshBoundsHalf_[i];
        bool outside = false;
        for (const glm::vec4& p : planes) {
            const float distance = p.x * c.x + p.y * c.y + p.z * c.z + p.w;
            const float reach = std::abs(p.x) * h.x + std::abs(p.y) * h.y + std::abs(p.z) * h.z;
            if (distance + reach < 0.f) {
                outside = true;
                break;
            }
        }
        meshVisible_[i] = outside ? 0 : 1;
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
    CullFor(viewProjection);
    meshes_->Prepare(meshItems_, meshVisible_);
    const SceneLighting& lighting = lighting_;
    meshes_->SetLighting(lighting);
    water_->SetLighting(lighting);
    meshes_->DrawOpaque(viewProjection, stats);
    water_->Draw(viewProjection, pose.position, waterItems_, stats);
    meshes_->DrawTransparent(viewProjection, stats);
    stats_.cameras += 1;
    stats_.drawCalls += stats.drawCalls;
    stats_.meshInstances += stats.instances;
}

void GlRenderer::UpdateShadow() {
    lighting_ = {};
    if (!anyCaster_ || !shadow_->Fit(castersLow_, castersHigh_)) {
        mapDrawn_ = false;
        return;
    }
    lighting_ = shadow_->Lighting();
    const glm::mat4& light = shadow_->LightViewProjection();
    // What changed since the last frame. A caster that moves leaves the map (the texels where it
    // was are drawn again without it) and, while it keeps moving, its shadow is found per pixel:
    // a roll draws no shadow pass. Once the casters have rested a while, or when the moving ones
    // are not one box, they go back into the map, drawn again where they are.
    bool whole = !mapDrawn_ || shadow_->View() != drawnView_ || casters_.size() != drawnCasters_.size();
    glm::ivec4 dirty(GlShadowMap::kSize, GlShadowMap::kSize, 0, 0);
    const auto grow = [&dirty](const glm::ivec4& r) {
        dirty = {std::min(dirty.x, r.x), std::min(dirty.y, r.y), std::max(dirty.z, r.z),
                 std::max(dirty.w, r.w)};
    };
    bool moved = false;
    for (std::size_t i = 0; !whole && i < casters_.size(); ++i) {
        if (SameCaster(casters_[i], drawnCasters_[i])) continue;
        if (casters_[i].mesh != drawnCasters_[i].mesh) whole = true;
        moved = true;
        if (moving_[i]) continue;  // the map holds nothing of it
        grow(TexelsOf(drawnCasters_[i], light));
        moving_[i] = 1;
    }
    stillFrames_ = moved ? 0 : stillFrames_ + 1;
    if (whole) {
        moving_.assign(casters_.size(), 0);
        // The programs with the moving box's test are used once now, with a box that shades
        // nothing, so the driver has them ready before the block first moves.
        MovingBox nowhere;
        nowhere.centre = castersLow_ - glm::vec3(1000.0f);
        SetMovingBox(lighting_, nowhere);
    } else if (std::find(moving_.begin(), moving_.end(), std::uint8_t(1)) != moving_.end()) {
        MovingBox box;
        if (stillFrames_ < kSettleFrames && BoxOfMoving(casters_, moving_, box)) {
            SetMovingBox(lighting_, box);
        } else {
            for (std::size_t i = 0; i < casters_.size(); ++i) {
                if (moving_[i]) grow(TexelsOf(casters_[i], light));
            }
            std::fill(moving_.begin(), moving_.end(), std::uint8_t(0));
        }
    }
    drawnCasters_ = casters_;
    if (!whole && (dirty.x >= dirty.z || dirty.y >= dirty.w)) return;  // the map stands
    // A texel to spare round the change (the comparisons filter over two texels); a change
    // over most of the map is drawn whole.
    dirty += glm::ivec4(-1, -1, 1, 1);
    const long area = long(dirty.z - dirty.x) * long(dirty.w - dirty.y);
    if (whole || area * 2 > long(GlShadowMap::kSize) * GlShadowMap::kSize)
        dirty = {0, 0, GlShadowMap::kSize, GlShadowMap::kSize};
    chosen_.clear();
    for (std::size_t i = 0; i < casters_.size(); ++i) {
        if (moving_[i]) continue;
        const glm::ivec4 r = TexelsOf(casters_[i], light);
        if (r.x < dirty.z && r.z > dirty.x && r.y < dirty.w && r.w > dirty.y) chosen_.push_back(casters_[i]);
    }
    // Casters of one mesh side by side: one instanced draw each (their order within a mesh
    // does not change the depths kept).
    std::sort(chosen_.begin(), chosen_.end(),
              [](const ShadowCaster& a, const ShadowCaster& b) { return a.mesh < b.mesh; });
    DrawStats shadowStats;
    shadow_->Begin(dirty.x, dirty.y, dirty.z, dirty.w);
    meshes_->DrawShadowCasters(light, chosen_, shadowStats);
    shadow_->End();
    drawnView_ = shadow_->View();
    mapDrawn_ = true;
    stats_.shadowDrawCalls += shadowStats.drawCalls;
    stats_.shadowInstances += shadowStats.instances;
    stats_.drawCalls += shadowStats.drawCalls;
}

void GlRenderer::DrawFrame(const RenderFrame& frame) {
    stats_ = {};
    text_.BeginFrame();
    Gather(frame);
    // Before any camera clears its target: the map's pass then follows the last frame's
    // rasterising, with nothing of this frame's picture queued in front of it.
    UpdateShadow();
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
    stats_.uiKeptQuads = static_cast<int>(ui_->LastKeptQuads());
}

void GlRenderer::DrawCamera(const Camera& camera, const RenderFrame& frame) {
    stats_ = {};
    Gather(frame);
    UpdateShadow();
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

}  // namespace platform::gl
