// GlUiPipeline: four vertices per quad in one streamed buffer, a shared index buffer that grows
// by doubling, one glDrawElements per texture run.
#include "platform/gl/GlUiPipeline.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <span>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/gl/GlShaderSources.h"

namespace platform::gl {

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

glm::mat4 UiProjection(float width, float height) {
    return glm::ortho(0.f, width, 0.f, height, -1.f, 1.f);
}

std::unique_ptr<GlUiPipeline> GlUiPipeline::Create(GLuint whiteTexture, ShaderDialect dialect) {
    auto program = GlProgram::Build("ui", kUiVertex, kUiFragment, dialect);
    if (!program) return nullptr;
    return std::unique_ptr<GlUiPipeline>(new GlUiPipeline(std::move(*program), whiteTexture));
}

GlUiPipeline::GlUiPipeline(GlProgram program, GLuint white)
    : program_(std::move(program)),
      white_(white),
      vao_(MakeVertexArray()),
      vertices_(MakeBuffer()),
      indices_(MakeBuffer()) {
    program_.Use();
    glUniform1i(program_.Uniform("uTexture"), 0);
    projectionUniform_ = program_.Uniform("uProjection");
    glBindVertexArray(vao_.Get());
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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, indices_.Get());
    glBindVertexArray(0);
    EnsureIndices(256);
}

void GlUiPipeline::EnsureIndices(std::size_t quads) {
    if (quads <= indexQuads_) return;
    indexQuads_ = std::max(quads, indexQuads_ * 2);
    indexScratch_.resize(indexQuads_ * 6);
    for (std::size_t q = 0; q < indexQuads_; ++q) {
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
    const GLuint texture = quad.texture ? quad.texture : white_;
    const auto index = static_cast<std::uint32_t>(staged_.size() / 4);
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
    ++ends_;
    lastKeptQuads_ = 0;
    if (runs_.empty()) return;
    const std::size_t quads = staged_.size() / 4;
    EnsureIndices(quads + runs_.size());
    // Long runs that came back unchanged are shown from their pictures: one quad each, staged
    // after the others.
    for (Run& run : runs_) {
        if (run.quadCount < kMinKeptQuads) continue;
        const KeptRun* kept = Offer(run);
        if (!kept) continue;
        lastKeptQuads_ += run.quadCount;
        run.texture = kept->picture.Get();
        run.firstQuad = static_cast<std::uint32_t>(staged_.size() / 4);
        run.quadCount = 1;
        run.premultiplied = true;
        const glm::vec2 uv[4] = {{0.f, 0.f}, {1.f, 0.f}, {1.f, 1.f}, {0.f, 1.f}};
        for (int i = 0; i < 4; ++i) staged_.push_back({kept->corners[i], uv[i], glm::vec4(1.f)});
    }
    UploadForDrawing(staged_, projection_);
    int blend = -1;  // 0: straight colours, 1: a kept picture's premultiplied ones
    for (const Run& run : runs_) {
        if (blend != int(run.premultiplied)) {
            blend = int(run.premultiplied);
            glBlendFuncSeparate(run.premultiplied ? GL_ONE : GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE,
                                GL_ONE_MINUS_SRC_ALPHA);
        }
        Draw(run);
        stats.drawCalls += 1;
        if (!run.premultiplied) stats.instances += static_cast<int>(run.quadCount);
    }
    stats.instances += static_cast<int>(lastKeptQuads_);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void GlUiPipeline::UploadForDrawing(std::span<const Vertex> vertices, const glm::mat4& projection) {
    glBindVertexArray(vao_.Get());
    glBindBuffer(GL_ARRAY_BUFFER, vertices_.Get());
    const std::size_t bytes = vertices.size_bytes();
    if (bytes > vertexCapacityBytes_) vertexCapacityBytes_ = std::max(bytes, vertexCapacityBytes_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCapacityBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), vertices.data());
    program_.Use();
    glUniformMatrix4fv(projectionUniform_, 1, GL_FALSE, glm::value_ptr(projection));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glActiveTexture(GL_TEXTURE0);
}

void GlUiPipeline::Draw(const Run& run) {
    glBindTexture(GL_TEXTURE_2D, run.texture);
    glDrawElements(
        GL_TRIANGLES, static_cast<GLsizei>(run.quadCount * 6), GL_UNSIGNED_INT,
        reinterpret_cast<const void*>(static_cast<std::size_t>(run.firstQuad) * 6 * sizeof(std::uint32_t)));
}

GlUiPipeline::KeptRun* GlUiPipeline::Offer(const Run& run) {
    const std::span<const Vertex> vertices(staged_.data() + std::size_t(run.firstQuad) * 4,
                                           std::size_t(run.quadCount) * 4);
    const auto holds = [&](const KeptRun& k) {
        return k.texture == run.texture && k.projection == projection_ &&
               k.vertices.size() == vertices.size() &&
               std::memcmp(k.vertices.data(), vertices.data(), vertices.size_bytes()) == 0;
    };
    KeptRun* kept = nullptr;
    for (KeptRun& k : kept_) {
        if (holds(k)) kept = &k;
    }
    if (!kept) {
        kept = &kept_[0];
        for (KeptRun& k : kept_) {
            if (k.offered < kept->offered) kept = &k;
        }
        kept->texture = run.texture;
        kept->projection = projection_;
        kept->vertices.assign(vertices.begin(), vertices.end());
        kept->sameFrames = 0;
        kept->built = false;
        kept->offered = ends_;
        return nullptr;
    }
    kept->offered = ends_;
    if (kept->built && kept->generation == TextureGeneration()) return kept;
    kept->built = false;
    if (++kept->sameFrames < kSettleFrames) return nullptr;
    return Build(*kept) ? kept : nullptr;
}

bool GlUiPipeline::Build(KeptRun& kept) {
    // Where the run lands in the bound framebuffer, in whole pixels and within the viewport.
    GLint viewport[4] = {0, 0, 0, 0};
    glGetIntegerv(GL_VIEWPORT, viewport);
    const glm::vec2 viewOrigin{float(viewport[0]), float(viewport[1])};
    const glm::vec2 viewSize{float(viewport[2]), float(viewport[3])};
    const glm::mat4 toPixels = glm::translate(glm::mat4(1.f), glm::vec3(viewOrigin, 0.f)) *
                               glm::scale(glm::mat4(1.f), glm::vec3(viewSize * 0.5f, 1.f)) *
                               glm::translate(glm::mat4(1.f), glm::vec3(1.f, 1.f, 0.f)) * kept.projection;
    glm::vec2 low(std::numeric_limits<float>::max()), high(std::numeric_limits<float>::lowest());
    for (const Vertex& v : kept.vertices) {
        const glm::vec2 p(toPixels * glm::vec4(v.position, 0.f, 1.f));
        low = glm::min(low, p);
        high = glm::max(high, p);
    }
    low = glm::max(glm::floor(low), viewOrigin);
    high = glm::min(glm::ceil(high), viewOrigin + viewSize);
    const glm::ivec2 size(high - low);
    GLint largest = 0;
    glGetIntegerv(GL_MAX_RENDERBUFFER_SIZE, &largest);
    if (size.x <= 0 || size.y <= 0 || size.x > largest || size.y > largest) {
        // Nothing of it on screen, or too big for one picture: drawn quad by quad.
        kept.sameFrames = std::numeric_limits<int>::min() / 2;
        return false;
    }
    // The run is drawn into a scratch target that is never sampled and read back into a plain
    // texture: llvmpipe samples a texture that has been rendered to far more slowly (measured: the
    // picture then cost more than the quads it stood for).
    if (!scratchFramebuffer_ || scratchWidth_ < size.x || scratchHeight_ < size.y) {
        scratchWidth_ = std::max(scratchWidth_, size.x);
        scratchHeight_ = std::max(scratchHeight_, size.y);
        GLuint names[2] = {0, 0};
        glGenFramebuffers(1, &names[0]);
        glGenRenderbuffers(1, &names[1]);
        scratchFramebuffer_ = GlFramebuffer(names[0]);
        scratchColour_ = GlRenderbuffer(names[1]);
        glBindRenderbuffer(GL_RENDERBUFFER, names[1]);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, scratchWidth_, scratchHeight_);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLfloat clear[4] = {0.f, 0.f, 0.f, 0.f};
    glGetFloatv(GL_COLOR_CLEAR_VALUE, clear);
    glBindFramebuffer(GL_FRAMEBUFFER, scratchFramebuffer_.Get());
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, scratchColour_.Get());
    const bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (complete) {
        glViewport(0, 0, size.x, size.y);
        glClearColor(0.f, 0.f, 0.f, 0.f);
        glClear(GL_COLOR_BUFFER_BIT);
        // The run's own pixels shifted by whole pixels to the picture's corner: every quad covers
        // the same pixels and samples the same texels as it would on the screen.
        const glm::mat4 pictureProjection =
            glm::translate(glm::mat4(1.f), glm::vec3(-1.f, -1.f, 0.f)) *
            glm::scale(glm::mat4(1.f), glm::vec3(2.f / glm::vec2(size), 1.f)) *
            glm::translate(glm::mat4(1.f), glm::vec3(-low, 0.f)) * toPixels;
        UploadForDrawing(kept.vertices, pictureProjection);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        Draw({kept.texture, 0, static_cast<std::uint32_t>(kept.vertices.size() / 4)});
        readback_.resize(std::size_t(size.x) * std::size_t(size.y) * 4);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, readback_.data());
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    glViewport(viewport[0], viewport[1], viewport[2], viewport[3]);
    glClearColor(clear[0], clear[1], clear[2], clear[3]);
    if (!complete) {
        kept.sameFrames = std::numeric_limits<int>::min() / 2;
        return false;
    }
    if (!kept.picture) {
        // Made without MakeTexture: a kept picture is no change to what the runs draw from.
        GLuint name = 0;
        glGenTextures(1, &name);
        kept.picture = GlTexture(name);
        glBindTexture(GL_TEXTURE_2D, name);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    }
    glBindTexture(GL_TEXTURE_2D, kept.picture.Get());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, readback_.data());
    // The picture's corners back in the pass's units.
    const glm::mat4 toUnits = glm::inverse(toPixels);
    const glm::vec2 pixelCorners[4] = {low, {high.x, low.y}, high, {low.x, high.y}};
    for (int i = 0; i < 4; ++i) kept.corners[i] = glm::vec2(toUnits * glm::vec4(pixelCorners[i], 0.f, 1.f));
    kept.built = true;
    kept.generation = TextureGeneration();
    return true;
}

}  // namespace platform::gl
