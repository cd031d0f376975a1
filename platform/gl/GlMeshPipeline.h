// The lit-mesh pass: one shader (and its twin for frames with a moving box), opaque instances grouped by
// (mesh, texture) into instanced draws, transparent ones far to near with neighbours of the same mesh and
// texture merged. Relies on a current GL 3.3 context and the caller's left-handed view-projection (front
// faces clockwise). Keeps its scratch storage, so a steady frame allocates nothing; knows no scene objects.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/gl/GlMesh.h"
#include "platform/gl/GlShader.h"
#include "platform/gl/GlShadowMap.h"

namespace platform::gl {

struct MeshDraw {
    const GlMesh* mesh = nullptr;
    GLuint texture = 0;        // 0: untextured (white)
    bool transparent = false;  // blended, no depth writes, drawn after the opaque ones
    int queue = 2000;          // render queue: lower queues draw first within each pass
    float viewDepth = 0.f;     // distance in front of the camera; orders the transparent ones
    float seenThrough = 0.f;   // transparent: drawn again where hidden, at this share of its alpha
    MeshInstance instance{};
};

// One box drawn into the sun's shadow map.
struct ShadowCaster {
    const GlMesh* mesh = nullptr;
    glm::mat4 model{1.0f};
    // Drawn into the map reaching a little below its bottom: a box resting on the ground (the
    // block, a crate) then has no near-flat occluder a hair above the tiles, whose comparison
    // with the ground round its foot would speckle it.
    bool openBelow = false;
};

struct DrawStats {
    int drawCalls = 0;
    int instances = 0;
};

class GlMeshPipeline {
public:
    // Null after a logged shader failure.
    static std::unique_ptr<GlMeshPipeline> Create(GLuint whiteTexture,
                                                  ShaderDialect dialect = ShaderDialect::Gl33Core);
    // Sorts (opaque first; then by render queue; opaque by mesh and texture, transparent by
    // viewDepth far to near) and uploads the instances once. `items` must stay alive and
    // unchanged until both passes are drawn.
    // With `visible` (one flag per item, or empty for all), only the items flagged are drawn.
    void Prepare(std::span<const MeshDraw> items, std::span<const std::uint8_t> visible = {});
    // The light for the passes that follow (until changed); full sunlight until set.
    void SetLighting(const SceneLighting& lighting) { lighting_ = lighting; }
    // The casters into the bound shadow map, seen by the light; neighbours with the same mesh
    // go in one instanced draw (order them by mesh for the fewest draws).
    void DrawShadowCasters(const glm::mat4& lightViewProjection, std::span<const ShadowCaster> casters,
                           DrawStats& stats);
    void DrawOpaque(const glm::mat4& viewProjection, DrawStats& stats);
    void DrawTransparent(const glm::mat4& viewProjection, DrawStats& stats);
    // Prepare, then both passes.
    void Draw(const glm::mat4& viewProjection, std::span<const MeshDraw> items, DrawStats& stats);

private:
    // The lit program and what is looked up in it; one without and one with the moving box.
    struct Lit {
        explicit Lit(GlProgram built);
        GlProgram program;
        GLint viewProjection = -1;
        LightingUniforms lighting;
    };
    GlMeshPipeline(GlProgram program, GlProgram withBox, GlProgram shadow, GLuint white);
    void DrawRange(const glm::mat4& viewProjection, std::size_t begin, std::size_t end, bool blend,
                   DrawStats& stats);
    void DrawRun(std::size_t first, std::size_t count, const MeshDraw& sample, DrawStats& stats);
    // The transparent items seen through what hides them: again, where the depth test fails.
    void DrawSeenThrough(const glm::mat4& viewProjection, DrawStats& stats);

    Lit lit_;
    Lit litWithBox_;
    GlProgram shadowProgram_;
    GLuint white_;
    GLint shadowViewProjection_ = -1;
    SceneLighting lighting_;
    GlBuffer instances_;
    std::size_t capacityBytes_ = 0;
    GlBuffer shadowInstances_;
    std::size_t shadowCapacityBytes_ = 0;
    std::vector<MeshInstance> shadowStaged_;
    std::span<const MeshDraw> items_;
    std::size_t firstTransparent_ = 0;
    std::vector<std::uint32_t> order_;
    std::vector<MeshInstance> staged_;
    // Items drawn again where hidden, far to near; their instances follow the others in staged_.
    std::vector<std::uint32_t> seenThrough_;
};

// Shared fixed-function setup of the scene passes: depth test, back faces culled, clockwise
// fronts for the left-handed frame.
void SetSceneRasterState();

}  // namespace platform::gl
