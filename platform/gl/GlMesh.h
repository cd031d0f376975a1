// Built-in mesh geometry (cube, quad, plane) and its GL upload. Geometry is made for the
// left-handed frame: every triangle is clockwise when seen from its front, to match
// glFrontFace(GL_CW). A GlMesh owns its vertex array, vertex and index buffers; the per-instance
// attributes (model matrix, colour, uv scale/offset) come from a buffer the caller binds per batch.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/gl/GlHandles.h"

namespace platform::gl {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
};

struct MeshGeometry {
    std::vector<MeshVertex> vertices;
    std::vector<std::uint16_t> indices;
};

// Unit cube centred on the origin; uv 0..1 on every face.
MeshGeometry MakeCubeGeometry();
// The cube's top and bottom faces only, as made by MakeCubeGeometry: a box whose four sides are
// all joined to neighbours (MeshRenderer::joinedSides) is drawn with these.
MeshGeometry MakeCubeCapsGeometry();
// The same cube with its twelve edges and eight corners cut by a bevel of `radius`, sharing the
// 24 face vertices: each face's vertex keeps the face's normal, so the light runs smoothly
// round the bevel as on a rounded edge (44 triangles).
MeshGeometry MakeBevelledCubeGeometry(float radius);
// 1 x 1 quad in the x-y plane, centred, facing -z (towards a camera that looks along +z).
MeshGeometry MakeQuadGeometry();
// 10 x 10 plane in the x-z plane, centred, facing +y, uv 0..1 across the whole plane.
MeshGeometry MakePlaneGeometry();

// One instance's attributes, laid out as the lit-mesh program reads them.
struct MeshInstance {
    glm::mat4 model;
    glm::vec4 colour;
    glm::vec4 uvScaleOffset;  // xy scale, zw offset of the main texture
    glm::vec4 surface{0.0f};  // x: emission (0 lit, 1 unlit); y: radius of edges rounded by shading;
                              // z: a box's joined sides (MeshRenderer::joinedSides); w: their reach
};
static_assert(sizeof(MeshInstance) == 112);

class GlMesh {
public:
    static GlMesh Upload(const MeshGeometry& geometry);
    // Points the instance attributes at `instanceBuffer` from byte `offset`; binds the VAO.
    void BindWithInstances(GLuint instanceBuffer, std::size_t offset) const;
    // Binds the VAO with the instance attributes off, for single draws that use uniforms.
    void BindPlain() const;
    GLsizei IndexCount() const { return indexCount_; }
    // The box around the vertex positions, in the mesh's own units.
    const glm::vec3& BoundsLow() const { return low_; }
    const glm::vec3& BoundsHigh() const { return high_; }

private:
    GlVertexArray vao_;
    GlBuffer vertices_;
    GlBuffer indices_;
    GLsizei indexCount_ = 0;
    glm::vec3 low_{0.0f}, high_{0.0f};
};

}  // namespace platform::gl
