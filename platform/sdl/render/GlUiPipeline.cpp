// GlUiPipeline: four vertices per quad in one streamed buffer, a shared index buffer that grows
// by doubling, one glDrawElements per texture run.
#include "platform/sdl/render/GlUiPipeline.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/sdl/render/GlShaderSources.h"

namespace platform::sdl {

// Gathers textured quads in drawing order and draws them with as few calls as that order permits.
// A frame goes Begin, Add for each quad, then End: Add stages vertices and extends or opens a run,
// and End uploads the staged vertices once and draws run by run. Before that upload End offers
// long runs to the two kept slots. Offer compares a run with what the slots remember, and Build
// renders a settled one to a picture that then stands in for it as a single quad. Both drawing
// paths share the vertex array, buffers and program, so UploadForDrawing sets their state afresh
// each time.
UiQuad MakeUiQuad(glm::vec2 bottomLeft, glm::vec2 size, GLuint texture, glm::vec4 colour, glm::vec2 uvMin,
                  glm::vec2 uvMax) {
    UiQuad quad;
    quad.corners = {bottomLeft, bottomLeft + glm::vec2(size.x, 0.f), bottomLeft + size,
                    bottomLeft + glm::vec2(0.f, size.y)};
    quad.uvMin = uvMin;
    quad.uvMax = uvMax;
    quad.colour = colour;
    quad.texture = texture;
    return quad;
}

// Maps (0, 0) to clip (-1, -1) and (width, height) to (1, 1); with width 800, x = 200 lands at
// -0.5. Quads lie at z = 0, inside the -1 to 1 depth range.
glm::mat4 UiProjection(float width, float height) {
    return glm::ortho(0.f, width, 0.f, height, -1.f, 1.f);
}

// Gives null when the shader program cannot be built, so the caller must check. Needs a current GL
// context, as the constructor makes GL objects.
std::unique_ptr<GlUiPipeline> GlUiPipeline::Create(GLuint whiteTexture, ShaderDialect dialect) {
    auto program = GlProgram::Build("ui", kUiVertex, kUiFragment, dialect);
    if (!program) return nullptr;
    // The constructor is private, which std::make_unique could not reach.
    return std::unique_ptr<GlUiPipeline>(new GlUiPipeline(std::move(*program), whiteTexture));
}

GlUiPipeline::GlUiPipeline(GlProgram program, GLuint white)
    : program_(std::move(program)),
      white_(white),
      vao_(MakeVertexArray()),
      vertices_(MakeBuffer()),
      indices_(MakeBuffer()) {
    // glUniform1i writes to the program in use, so this comes first. Sampler value 0 matches the
    // GL_TEXTURE0 unit that UploadForDrawing makes active.
    program_.Use();
    glUniform1i(program_.Uniform("uTexture"), 0);
    projectionUniform_ = program_.Uniform("uProjection");
    glBindVertexArray(vao_.Get());
    // glVertexAttribPointer records the buffer bound at the time of the call, so the vertex buffer
    // must be bound before the attributes are described.
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
    const auto stride = static_cast<GLsizei>(sizeof(Vertex));
    glEnableVertexAttribArray(attrib::kUiPosition);
    glVertexAttribPointer(attrib::kUiPosition, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
    glEnableVertexAttribArray(attrib::kUiUv);
    glVertexAttribPointer(attrib::kUiUv, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
    glEnableVertexAttribArray(attrib::kUiColour);
    glVertexAttribPointer(attrib::kUiColour, 4, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, colour)));
    // The vertex array remembers its index buffer. It has to be bound while the vertex array still
    // is, and before EnsureIndices, which fills whatever index buffer the vertex array holds.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Get());
    glBindVertexArray(0);
    EnsureIndices(256);
}

void GlUiPipeline::EnsureIndices(std::size_t quads) {
    if (quads <= indexQuads_) return;
    // At least doubles, so slow growth does not rebuild the indices every frame: holding 256 and
    // asked for 303 gives 512, asked for 2000 gives 2000.
    indexQuads_ = std::max(quads, indexQuads_ * 2);
    indexScratch_.resize(indexQuads_ * 6);
    for (std::size_t q = 0; q < indexQuads_; ++q) {
        // Indices are absolute vertex numbers: quad 2 starts at vertex 8 and gets 8, 11, 10, 8,
        // 10, 9. They depend only on the quad's position, so one table serves every frame.
        const auto v = static_cast<std::uint32_t>(q * 4);
        // bottom-left, top-left, top-right / bottom-left, top-right, bottom-right: clockwise, so
        // the quads stay visible if a caller leaves culling on.
        const std::uint32_t quad[6] = {v, v + 3, v + 2, v, v + 2, v + 1};
        std::copy_n(quad, 6, indexScratch_.begin() + static_cast<std::ptrdiff_t>(q * 6));
    }
    glBindVertexArray(vao_.Get());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(indexScratch_.size() * sizeof(std::uint32_t)), indexScratch_.data(),
                 GL_STATIC_DRAW);
    glBindVertexArray(0);
}

void GlUiPipeline::Begin(const glm::mat4& projection) {
    projection_ = projection;
    staged_.clear();
    runs_.clear();
}

void GlUiPipeline::Add(const UiQuad& quad) {
    // Plain quads take the white texture, so the tint alone gives their colour and neighbouring
    // plain quads share a run.
    const GLuint texture = quad.texture ? quad.texture : white_;
    const auto index = static_cast<std::uint32_t>(staged_.size() / 4);
    // Only the last run may grow. Textures A, A, B, A give three runs, because joining the last A
    // to the first would draw it beneath B.
    if (!runs_.empty() && runs_.back().texture == texture) {
        runs_.back().quadCount += 1;
    } else {
        runs_.push_back({texture, index, 1});
    }
    const glm::vec2 uv[4] = {
        quad.uvMin, {quad.uvMax.x, quad.uvMin.y}, quad.uvMax, {quad.uvMin.x, quad.uvMax.y}};
    for (int i = 0; i < 4; ++i) staged_.push_back({quad.corners[i], uv[i], quad.colour});
}

void GlUiPipeline::End(DrawStats& stats) {
    if (runs_.empty()) return;
    const std::size_t quads = staged_.size() / 4;
    EnsureIndices(quads);
    glBindVertexArray(vao_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
    const std::size_t bytes = staged_.size() * sizeof(Vertex);
    if (bytes > vertexCapacityBytes_) vertexCapacityBytes_ = std::max(bytes, vertexCapacityBytes_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacityBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staged_.data());

    program_.Use();
    glUniformMatrix4fv(projectionUniform_, 1, GL_FALSE, glm::value_ptr(projection_));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    for (const Run& run : runs_) {
        glBindTexture(GL_TEXTURE_2D, run.texture);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(run.quadCount * 6), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(run.firstQuad) * 6 *
                                                     sizeof(std::uint32_t)));
        stats.drawCalls += 1;
        stats.instances += static_cast<int>(run.quadCount);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

}  // namespace platform::sdl
