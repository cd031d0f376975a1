// Built-in geometry by faces: each face is a quad spanned by its "right" and "up" as seen from
// outside, right = cross(up, forward) with forward = -normal, which in a left-handed frame makes
// top-left, top-right, bottom-right a clockwise turn on screen.
#include "platform/gl/GlMesh.h"

#include <cmath>
#include <utility>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "platform/gl/GlShaderSources.h"

namespace platform::gl {
namespace {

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
    AddFace(g, 0.5f * y, y, z, 1, 1);
    AddFace(g, -0.5f * y, -y, -z, 1, 1);
    return g;
}

MeshGeometry MakeCubeCapsGeometry() {
    MeshGeometry g;
    const glm::vec3 y(0, 1, 0), z(0, 0, 1);
    AddFace(g, 0.5f * y, y, z, 1, 1);
    AddFace(g, -0.5f * y, -y, -z, 1, 1);
    return g;
}

MeshGeometry MakeBevelledCubeGeometry(float radius) {
    const MeshGeometry cube = MakeCubeGeometry();
    MeshGeometry g;
    // The face vertices, pulled in from the cube's corners along the face by the bevel.
    for (const MeshVertex& v : cube.vertices) {
        const glm::vec3 n = v.normal;
        const glm::vec3 inPlane = v.position - 0.5f * n;  // +-0.5 on the two other axes
        const glm::vec3 inset = inPlane * ((0.5f - radius) / 0.5f);
        const glm::vec2 uv = glm::vec2(0.5f) + (v.uv - glm::vec2(0.5f)) * ((0.5f - radius) / 0.5f);
        g.vertices.push_back({0.5f * n + inset, n, uv});
    }
    g.indices = cube.indices;
    // Triangles clockwise seen from outside: glm::cross(b - a, c - a) points outwards.
    const auto triangle = [&g](std::uint16_t a, std::uint16_t b, std::uint16_t c) {
        const glm::vec3 pa = g.vertices[a].position, pb = g.vertices[b].position, pc = g.vertices[c].position;
        if (glm::dot(glm::cross(pb - pa, pc - pa), pa + pb + pc) < 0.0f) std::swap(b, c);
        for (std::uint16_t i : {a, b, c}) g.indices.push_back(i);
    };
    const auto count = static_cast<std::uint16_t>(g.vertices.size());
    // Edge strips: for two neighbouring faces, the two vertices of each on their shared edge.
    for (std::uint16_t f = 0; f < 6; ++f) {
        for (std::uint16_t h = f + 1; h < 6; ++h) {
            const glm::vec3 nf = g.vertices[f * 4].normal, nh = g.vertices[h * 4].normal;
            if (std::abs(glm::dot(nf, nh)) > 0.5f) continue;  // opposite faces
            const glm::vec3 along = glm::cross(nf, nh);
            std::uint16_t a[2] = {0, 0}, b[2] = {0, 0};
            int na = 0, nb = 0;
            for (std::uint16_t i = 0; i < count; ++i) {
                const MeshVertex& v = g.vertices[i];
                if (i / 4 == f && glm::dot(v.position, nh) > 0.0f) a[na++] = i;
                if (i / 4 == h && glm::dot(v.position, nf) > 0.0f) b[nb++] = i;
            }
            const auto low = [&](std::uint16_t(&pair)[2]) {
                if (glm::dot(g.vertices[pair[0]].position, along) >
                    glm::dot(g.vertices[pair[1]].position, along))
                    std::swap(pair[0], pair[1]);
            };
            low(a);
            low(b);
            // The strip has vertices of its own: the faces' positions and normals, and across it
            // one texture coordinate, f's on the texture's border, so a bevel shows the border of
            // the face's picture (a worn edge, a crate's rim) instead of a squeezed copy of it.
            const auto copy = [&g](std::uint16_t position, std::uint16_t uvFrom) {
                MeshVertex v = g.vertices[position];
                v.uv = glm::round(g.vertices[uvFrom].uv);
                g.vertices.push_back(v);
                return static_cast<std::uint16_t>(g.vertices.size() - 1);
            };
            const std::uint16_t a0 = copy(a[0], a[0]), a1 = copy(a[1], a[1]);
            const std::uint16_t b0 = copy(b[0], a[0]), b1 = copy(b[1], a[1]);
            triangle(a0, a1, b1);
            triangle(a0, b1, b0);
        }
    }
    // Corner triangles: the vertex of each of the three faces nearest to the corner.
    for (int corner = 0; corner < 8; ++corner) {
        const glm::vec3 sign((corner & 1) ? 1.0f : -1.0f, (corner & 2) ? 1.0f : -1.0f,
                             (corner & 4) ? 1.0f : -1.0f);
        std::uint16_t near[3] = {0, 0, 0};
        int found = 0;
        for (std::uint16_t i = 0; i < count && found < 3; ++i) {
            const glm::vec3 p = g.vertices[i].position;
            if (p.x * sign.x > 0.0f && p.y * sign.y > 0.0f && p.z * sign.z > 0.0f) near[found++] = i;
        }
        // The corner too: one texture coordinate, a corner of the first face's picture.
        const glm::vec2 uv = glm::round(g.vertices[near[0]].uv);
        std::uint16_t own[3];
        for (int k = 0; k < 3; ++k) {
            MeshVertex v = g.vertices[near[k]];
            v.uv = uv;
            g.vertices.push_back(v);
            own[k] = static_cast<std::uint16_t>(g.vertices.size() - 1);
        }
        triangle(own[0], own[1], own[2]);
    }
    return g;
}

MeshGeometry MakeQuadGeometry() {
    MeshGeometry g;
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
    if (!geometry.vertices.empty()) mesh.low_ = mesh.high_ = geometry.vertices.front().position;
    for (const MeshVertex& v : geometry.vertices) {
        mesh.low_ = glm::min(mesh.low_, v.position);
        mesh.high_ = glm::max(mesh.high_, v.position);
    }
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
    for (unsigned i = attrib::kModel; i <= attrib::kSurface; ++i) glVertexAttribDivisor(i, 1);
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
    glEnableVertexAttribArray(attrib::kSurface);
    glVertexAttribPointer(attrib::kSurface, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offset + offsetof(MeshInstance, surface)));
}

void GlMesh::BindPlain() const {
    glBindVertexArray(vao_.Get());
    for (unsigned i = attrib::kModel; i <= attrib::kSurface; ++i) glDisableVertexAttribArray(i);
}

}  // namespace platform::gl
