// GlRenderer: platform::Renderer on OpenGL 3.3 core, GLES 3.0 or WebGL2. Draws every camera of a frame in
// depth order (opaque meshes, water, transparent meshes; a mesh wholly outside the camera's view is left
// out), then the UI. Relies on a current GL context made by
// the window code and on the drawable size being handed in; opens no window, pumps no events,
// does not present.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/gl/GlBoxStrips.h"
#include "platform/gl/GlMesh.h"
#include "platform/gl/GlMeshPipeline.h"
#include "platform/gl/GlShader.h"
#include "platform/gl/GlShadowMap.h"
#include "platform/gl/GlTextureStore.h"
#include "platform/gl/GlUiPass.h"
#include "platform/gl/GlUiPipeline.h"
#include "platform/gl/GlWaterPipeline.h"
#include "platform/gl/SpriteAtlas.h"
#include "platform/gl/TextCache.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

namespace platform::gl {

struct GlRendererOptions {
    std::string resourcesFolder;  // where "_MainTex" and water textures are looked up by name
    ShaderDialect dialect = ShaderDialect::Gl33Core;
    // Where labels get their glyphs (the backend's fonts); without one no text is drawn.
    std::shared_ptr<TextRasteriser> text;
};

// What the last DrawFrame / DrawCamera cost, for benchmarks and tests.
struct FrameStats {
    int cameras = 0;
    int drawCalls = 0;
    int meshInstances = 0;
    int uiQuads = 0;
    int uiKeptQuads = 0;  // of those, shown from kept pictures of long unchanged runs
    int uiDrawCalls = 0;
    int shadowDrawCalls = 0;
    int shadowInstances = 0;  // casters drawn into the shadow map (0 when it was kept)
};

// Which shader a material gets: a material with a slot for any of the water properties
// ("_Texture1", "_Texture2", "_BumpMap1", "_BumpMap2", "_DistortionMap") is water; every other
// one is a lit mesh textured by its "_MainTex" slot. A material is transparent when its flag is
// set or its render queue is above 2500. "Skybox" clears to the background colour. Opaque boxes
// (cube, bevelled cube, custom meshes) cast the sun's shadow; everything lit receives it.
class GlRenderer : public Renderer {
public:
    // Null after a logged failure (a shader that does not build).
    static std::unique_ptr<GlRenderer> Create(const GlRendererOptions& options = {});
    ~GlRenderer() override;

    // The framebuffer's size in pixels (the window's drawable size). Until it is set the shared
    // screen size is used.
    void SetDrawableSize(int width, int height);

    void DrawFrame(const RenderFrame& frame) override;
    void DrawCamera(const Camera& camera, const RenderFrame& frame) override;
    // Rows from the bottom up, as the interface says; pixels outside the framebuffer read as
    // transparent black.
    PixelImage ReadPixels(int x, int y, int width, int height) override;

    // A texture made at run time, for materials that name it by TextureRef::generated.
    void SetGeneratedTexture(int handle, const RgbaImage& image);
    // Geometry for MeshKind::Custom renderers with this handle.
    void SetCustomMesh(int handle, const MeshGeometry& geometry);

    GlTextureStore& Textures() { return *textures_; }
    // The sprite atlas a Sprite names by its `atlas` field ("" is the game's one atlas).
    SpriteAtlas& Sprites(std::string_view atlas = {}) { return atlases_.Get(atlas); }
    TextCache& Text() { return text_; }
    const FrameStats& LastFrameStats() const { return stats_; }
    // Where each label's glyphs went in the last frame (see TextPlacement).
    const std::vector<TextPlacement>& LastTextPlacements() const { return uiPass_.LastTextPlacements(); }

private:
    explicit GlRenderer(std::shared_ptr<TextRasteriser> text) : text_(std::move(text)) {}
    void Gather(const RenderFrame& frame);
    void DrawOneCamera(const Camera& camera);
    void CullFor(const glm::mat4& viewProjection);
    // Frames the sun's map on the casters, takes what moves out of it and puts back what rests.
    void UpdateShadow();
    GLuint TextureFor(const TextureRef& ref);
    const GlMesh* MeshFor(MeshKind kind, int customHandle);
    int Width() const;
    int Height() const;

    std::unique_ptr<GlTextureStore> textures_;
    std::unique_ptr<GlMeshPipeline> meshes_;
    std::unique_ptr<GlWaterPipeline> water_;
    std::unique_ptr<GlUiPipeline> ui_;
    std::unique_ptr<GlShadowMap> shadow_;
    GlMesh cube_, cubeCaps_, bevelledCube_, quad_, plane_;
    std::unordered_map<int, GlMesh> customMeshes_;
    std::unordered_map<int, GlTexture> generated_;
    std::vector<int> reportedMissingMeshes_;
    SpriteAtlases atlases_;
    GlUiPass uiPass_;
    TextCache text_;
    int width_ = 0, height_ = 0;
    std::vector<Widget*> widgets_;  // the UI draw list, kept to reuse its storage
    bool reportedBadSize_ = false;

    // Per-frame scratch, kept for its capacity.
    std::vector<MeshDraw> meshItems_;
    std::vector<glm::vec3> meshCentres_;
    // Each draw's bounds in scene units (centre, half sizes), and per camera whether they reach
    // into its view: what the camera cannot see is not drawn (a board zoomed in on).
    std::vector<glm::vec3> meshBoundsCentre_, meshBoundsHalf_;
    std::vector<std::uint8_t> meshVisible_;
    GlBoxStrips strips_;
    std::vector<WaterDraw> waterItems_;
    std::vector<ShadowCaster> casters_;               // this frame's, in the frame's order
    glm::vec3 castersLow_{0.0f}, castersHigh_{0.0f};  // their bounds
    bool anyCaster_ = false;
    // The casters as the last frame had them; the map, drawn for drawnView_, holds those that
    // are not moving_ (whose shadows the shaders find per pixel).
    std::vector<ShadowCaster> drawnCasters_;
    std::vector<std::uint8_t> moving_;
    int stillFrames_ = 0;  // frames since a caster last moved
    std::uint64_t drawnView_ = 0;
    bool mapDrawn_ = false;
    std::vector<ShadowCaster> chosen_;  // the casters drawn into the map this frame
    SceneLighting lighting_;
    FrameStats stats_;
};

}  // namespace platform::gl
