// The UI pass: textured, tinted quads (sprites from an atlas, label textures, plain panels) in
// the UI's own units, drawn in the order added with alpha blending and no depth. Neighbouring
// quads on the same texture share one draw call. Corners may be any four points, so turned
// widgets need nothing special. Storage is kept between frames; nothing here knows widgets.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/sdl/render/GlMeshPipeline.h"

namespace platform::sdl {

struct UiQuad {
    std::array<glm::vec2, 4> corners;  // bottom-left, bottom-right, top-right, top-left
    glm::vec2 uvMin{0.f};              // uv at the bottom-left corner
    glm::vec2 uvMax{1.f};              // uv at the top-right corner
    glm::vec4 colour{1.f};             // multiplied with the texture; alpha included
    GLuint texture = 0;                // 0: plain colour
};

// Axis-aligned quad from its bottom-left corner and size.
UiQuad MakeUiQuad(glm::vec2 bottomLeft, glm::vec2 size, GLuint texture, glm::vec4 colour,
                  glm::vec2 uvMin = glm::vec2(0.f), glm::vec2 uvMax = glm::vec2(1.f));

// Maps UI units (origin bottom-left, y up, `width` x `height` units) to clip space.
glm::mat4 UiProjection(float width, float height);

class GlUiPipeline {
public:
    static std::unique_ptr<GlUiPipeline> Create(GLuint whiteTexture,
                                                ShaderDialect dialect = ShaderDialect::Gl33Core);
    void Begin(const glm::mat4& projection);
    void Add(const UiQuad& quad);
    // Uploads and draws everything added since Begin.
    void End(DrawStats& stats);

private:
    struct Vertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 colour;
    };
    struct Run {
        GLuint texture;
        std::uint32_t firstQuad;
        std::uint32_t quadCount;
    };
    GlUiPipeline(GlProgram program, GLuint white);
    void EnsureIndices(std::size_t quads);

    GlProgram program_;
    GLuint white_;
    GLint projectionUniform_ = -1;
    glm::mat4 projection_{1.f};
    GlVertexArray vao_;
    GlBuffer vertices_;
    GlBuffer indices_;
    std::size_t indexQuads_ = 0;
    std::size_t vertexCapacityBytes_ = 0;
    std::vector<Vertex> staged_;
    std::vector<Run> runs_;
    std::vector<std::uint32_t> indexScratch_;
};

}  // namespace platform::sdl
