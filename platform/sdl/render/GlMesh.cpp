// Built-in geometry by faces: each face is a quad spanned by its "right" and "up" as seen from
// outside, right = cross(up, forward) with forward = -normal, which in a left-handed frame makes
// top-left, top-right, bottom-right a clockwise turn on screen.
#include "platform/sdl/render/GlMesh.h"

#include <glm/geometric.hpp>

#include "platform/sdl/render/GlShaderSources.h"

namespace platform::sdl {
namespace {

// Turns quads into vertex and index lists, and such lists into GL buffers behind a vertex array.
// The Make functions differ only in the faces they pass to AddFace, which appends four vertices
// and six indices and offsets the indices by the vertices already there: a second face gets 4, 5,
// 6, 4, 6, 7. The bevelled cube starts from the plain one and relies on that grouping by four.
// Upload copies a finished geometry to the GPU, after which the CPU lists are no longer needed;
// one of the Bind methods must then run before a draw.
void AddFace(MeshGeometry& g, glm::vec3 centre, glm::vec3 normal, glm::vec3 up, float width, float height) {
    const glm::vec3 right = glm::cross(up, -normal);
    const glm::vec3 u = right * (width * 0.5f);
    const glm::vec3 v = up * (height * 0.5f);
    const auto base = static_cast<std::uint16_t>(g.vertices.size());
    g.vertices.push_back({centre - u + v, normal, {0.f, 1.f}});  // top-left
    g.vertices.push_back({centre + u + v, normal, {1.f, 1.f}});  // top-right
    g.vertices.push_back({centre + u - v, normal, {1.f, 0.f}});  // bottom-right
    g.vertices.push_back({centre - u - v, normal, {0.f, 0.f}});  // bottom-left
    for (std::uint16_t i : {0, 1, 2, 0, 2, 3}) g.indices.push_back(static_cast<std::uint16_t>(base + i));
}

}  // namespace

MeshGeometry MakeCubeGeometry() {
    MeshGeometry g;
    const glm::vec3 x(1, 0, 0), y(0, 1, 0), z(0, 0, 1);
    AddFace(g, -0.5f * z, -z, y, 1, 1);  // front (towards a camera looking along +z)
    AddFace(g, 0.5f * z, z, y, 1, 1);
    AddFace(g, -0.5f * x, -x, y, 1, 1);
    AddFace(g, 0.5f * x, x, y, 1, 1);
    // Top and bottom need another up than y, which is parallel to their normals and would make the
    // cross product zero. With z and -z, right comes out as +x for both.
    AddFace(g, 0.5f * y, y, z, 1, 1);
    AddFace(g, -0.5f * y, -y, -z, 1, 1);
    return g;
}

MeshGeometry MakeQuadGeometry() {
    MeshGeometry g;
    // Up is y and the normal -z, so right is +x and u grows to the right for a camera looking
    // along +z.
    AddFace(g, glm::vec3(0), glm::vec3(0, 0, -1), glm::vec3(0, 1, 0), 1, 1);
    return g;
}

MeshGeometry MakePlaneGeometry() {
    MeshGeometry g;
    AddFace(g, glm::vec3(0), glm::vec3(0, 1, 0), glm::vec3(0, 0, 1), 10, 10);
    return g;
}

GlMesh GlMesh::Upload(const MeshGeometry& geometry) {
    GlMesh mesh;
    mesh.vao_ = MakeVertexArray();
    mesh.vertices_ = MakeBuffer();
    mesh.indices_ = MakeBuffer();
    mesh.indexCount_ = static_cast<GLsizei>(geometry.indices.size());
    glBindVertexArray(mesh.vao_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertices_.Get());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(geometry.vertices.size() * sizeof(MeshVertex)),
                 geometry.vertices.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indices_.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(geometry.indices.size() * sizeof(std::uint16_t)),
                 geometry.indices.data(), GL_STATIC_DRAW);
    const auto stride = static_cast<GLsizei>(sizeof(MeshVertex));
    glEnableVertexAttribArray(attrib::kPosition);
    glVertexAttribPointer(attrib::kPosition, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
    glEnableVertexAttribArray(attrib::kNormal);
    glVertexAttribPointer(attrib::kNormal, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    glEnableVertexAttribArray(attrib::kUv);
    glVertexAttribPointer(attrib::kUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(MeshVertex, uv)));
    for (unsigned i = 0; i < 6; ++i) glVertexAttribDivisor(attrib::kModel + i, 1);
    glBindVertexArray(0);
    return mesh;
}

void GlMesh::BindWithInstances(GLuint instanceBuffer, std::size_t offset) const {
    glBindVertexArray(vao_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer);
    const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
    for (unsigned column = 0; column < 4; ++column) {
        glEnableVertexAttribArray(attrib::kModel + column);
        glVertexAttribPointer(attrib::kModel + column, 4, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset + offsetof(MeshInstance, model) +
                                                            column * sizeof(glm::vec4)));
    }
    glEnableVertexAttribArray(attrib::kColour);
    glVertexAttribPointer(attrib::kColour, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + offsetof(MeshInstance, colour)));
    glEnableVertexAttribArray(attrib::kUvScaleOffset);
    glVertexAttribPointer(attrib::kUvScaleOffset, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + offsetof(MeshInstance, uvScaleOffset)));
}

void GlMesh::BindPlain() const {
    glBindVertexArray(vao_.Get());
    for (unsigned i = 0; i < 6; ++i) glDisableVertexAttribArray(attrib::kModel + i);
}

}  // namespace platform::sdl
