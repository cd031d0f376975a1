// The lit-mesh pass: draws a list of mesh instances with one shader. Prepare sorts the list and
// uploads the instances once; DrawOpaque then draws the opaque ones by render queue, grouped by
// (mesh, texture) into instanced draws; DrawTransparent draws the transparent ones by queue and
// from far to near, merging runs of neighbours that share mesh and texture. Relies on a current
// GL 3.3 context and on the caller's view-projection (left-handed; front faces clockwise).
// Scratch storage is kept between calls so a steady frame allocates nothing. It knows nothing of
// scene objects or materials.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/sdl/render/GlMesh.h"
#include "platform/sdl/render/GlShader.h"

namespace platform::sdl {

struct MeshDraw {
    const GlMesh* mesh = nullptr;
    GLuint texture = 0;        // 0: untextured (white)
    bool transparent = false;  // blended, no depth writes, drawn after the opaque ones
    int queue = 2000;          // render queue: lower queues draw first within each pass
    float viewDepth = 0.f;     // distance in front of the camera; orders the transparent ones
    MeshInstance instance{};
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
    // Sorts and uploads; `items` must stay alive and unchanged until the draws are done.
    void Prepare(std::span<const MeshDraw> items);
    void DrawOpaque(const glm::mat4& viewProjection, DrawStats& stats);
    void DrawTransparent(const glm::mat4& viewProjection, DrawStats& stats);
    // Prepare, then both passes.
    void Draw(const glm::mat4& viewProjection, std::span<const MeshDraw> items, DrawStats& stats);

private:
    GlMeshPipeline(GlProgram program, GLuint white);
    void DrawRange(const glm::mat4& viewProjection, std::size_t begin, std::size_t end, bool blend,
                   DrawStats& stats);
    void DrawRun(std::size_t first, std::size_t count, const MeshDraw& sample, DrawStats& stats);

    GlProgram program_;
    GLuint white_;
    GLint viewProjection_ = -1;
    GlBuffer instances_;
    std::size_t capacityBytes_ = 0;
    std::span<const MeshDraw> items_;
    std::size_t firstTransparent_ = 0;
    std::vector<std::uint32_t> order_;
    std::vector<MeshInstance> staged_;
};

// Shared fixed-function setup of the scene passes: depth test, back faces culled, clockwise
// fronts for the left-handed frame.
void SetSceneRasterState();

}  // namespace platform::sdl
