// GlMeshPipeline: sort indices, stage instances in draw order, one buffer upload, then one
// glDrawElementsInstanced per run.
#include "platform/gl/GlMeshPipeline.h"

#include <algorithm>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/gl/GlShaderSources.h"

namespace platform::gl {

void SetSceneRasterState() {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
}

std::unique_ptr<GlMeshPipeline> GlMeshPipeline::Create(GLuint whiteTexture, ShaderDialect dialect) {
    auto program = GlProgram::Build("lit mesh", kLitMeshVertex, kLitMeshFragment, dialect);
    if (!program) return nullptr;
    auto withBox =
        GlProgram::Build("lit mesh (moving box)", kLitMeshVertex, kLitMeshFragmentMovingBox, dialect);
    if (!withBox) return nullptr;
    auto shadow = GlProgram::Build("shadow map", kShadowVertex, kShadowFragment, dialect);
    if (!shadow) return nullptr;
    return std::unique_ptr<GlMeshPipeline>(
        new GlMeshPipeline(std::move(*program), std::move(*withBox), std::move(*shadow), whiteTexture));
}

GlMeshPipeline::Lit::Lit(GlProgram built) : program(std::move(built)) {
    program.Use();
    viewProjection = program.Uniform("uViewProjection");
    glUniform1i(program.Uniform("uTexture"), 0);
    lighting.Find(program);
    lighting.SetConstants();
}

GlMeshPipeline::GlMeshPipeline(GlProgram program, GlProgram withBox, GlProgram shadow, GLuint white)
    : lit_(std::move(program)),
      litWithBox_(std::move(withBox)),
      shadowProgram_(std::move(shadow)),
      white_(white),
      instances_(MakeBuffer()),
      shadowInstances_(MakeBuffer()) {
    shadowViewProjection_ = shadowProgram_.Uniform("uLightViewProjection");
}

void GlMeshPipeline::DrawShadowCasters(const glm::mat4& lightViewProjection,
                                       std::span<const ShadowCaster> casters, DrawStats& stats) {
    if (casters.empty()) return;
    shadowStaged_.resize(casters.size());
    for (std::size_t i = 0; i < casters.size(); ++i) {
        shadowStaged_[i].model = casters[i].model;
        shadowStaged_[i].surface = glm::vec4(casters[i].openBelow ? 1.0f : 0.0f, 0.0f, 0.0f, 0.0f);
    }
    const std::size_t bytes = shadowStaged_.size() * sizeof(MeshInstance);
    glBindBuffer(GL_ARRAY_BUFFER, shadowInstances_.Get());
    if (bytes > shadowCapacityBytes_) shadowCapacityBytes_ = std::max(bytes, shadowCapacityBytes_ * 2);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadowCapacityBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), shadowStaged_.data());

    shadowProgram_.Use();
    glUniformMatrix4fv(shadowViewProjection_, 1, GL_FALSE, glm::value_ptr(lightViewProjection));
    SetSceneRasterState();
    // Back faces only: a lit face never compares against itself, so it shows no acne.
    glCullFace(GL_FRONT);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    std::size_t runStart = 0;
    while (runStart < casters.size()) {
        std::size_t end = runStart + 1;
        while (end < casters.size() && casters[end].mesh == casters[runStart].mesh) ++end;
        if (const GlMesh* mesh = casters[runStart].mesh) {
            mesh->BindWithInstances(shadowInstances_.Get(), runStart * sizeof(MeshInstance));
            glDrawElementsInstanced(GL_TRIANGLES, mesh->IndexCount(), GL_UNSIGNED_SHORT, nullptr,
                                    static_cast<GLsizei>(end - runStart));
            stats.drawCalls += 1;
            stats.instances += static_cast<int>(end - runStart);
        }
        runStart = end;
    }
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glCullFace(GL_BACK);
}

void GlMeshPipeline::Prepare(std::span<const MeshDraw> items, std::span<const std::uint8_t> visible) {
    items_ = items;
    order_.clear();
    for (std::uint32_t i = 0; i < items.size(); ++i)
        if (visible.empty() || visible[i]) order_.push_back(i);
    std::sort(order_.begin(), order_.end(), [&](std::uint32_t a, std::uint32_t b) {
        const MeshDraw& x = items[a];
        const MeshDraw& y = items[b];
        if (x.transparent != y.transparent) return !x.transparent;
        if (x.queue != y.queue) return x.queue < y.queue;
        if (x.transparent) {
            if (x.viewDepth != y.viewDepth) return x.viewDepth > y.viewDepth;
            return a < b;  // equal depth keeps the scene's order
        }
        if (x.mesh != y.mesh) return x.mesh < y.mesh;
        if (x.texture != y.texture) return x.texture < y.texture;
        return a < b;
    });
    firstTransparent_ = order_.size();
    seenThrough_.clear();
    for (std::size_t i = 0; i < order_.size(); ++i) {
        const MeshDraw& item = items[order_[i]];
        if (item.transparent && firstTransparent_ == order_.size()) firstTransparent_ = i;
        if (item.transparent && item.seenThrough > 0.f) seenThrough_.push_back(order_[i]);
    }
    staged_.resize(order_.size() + seenThrough_.size());
    for (std::size_t i = 0; i < order_.size(); ++i) staged_[i] = items[order_[i]].instance;
    for (std::size_t i = 0; i < seenThrough_.size(); ++i) {
        const MeshDraw& item = items[seenThrough_[i]];
        MeshInstance& again = staged_[order_.size() + i];
        again = item.instance;
        again.colour.a *= std::min(item.seenThrough, 1.f);
    }
    if (order_.empty()) return;
    const std::size_t bytes = staged_.size() * sizeof(MeshInstance);
    glBindBuffer(GL_ARRAY_BUFFER, instances_.Get());
    if (bytes > capacityBytes_) capacityBytes_ = std::max(bytes, capacityBytes_ * 2);
    // Orphan the old storage so the driver need not wait for the previous camera's draws.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(capacityBytes_), nullptr, GL_STREAM_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), staged_.data());
}

void GlMeshPipeline::DrawOpaque(const glm::mat4& viewProjection, DrawStats& stats) {
    DrawRange(viewProjection, 0, firstTransparent_, false, stats);
}

void GlMeshPipeline::DrawTransparent(const glm::mat4& viewProjection, DrawStats& stats) {
    DrawRange(viewProjection, firstTransparent_, order_.size(), true, stats);
    DrawSeenThrough(viewProjection, stats);
}

void GlMeshPipeline::DrawSeenThrough(const glm::mat4& viewProjection, DrawStats& stats) {
    if (seenThrough_.empty()) return;
    const Lit& lit = lighting_.movingBox ? litWithBox_ : lit_;
    lit.program.Use();
    glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    lit.lighting.Set(lighting_);
    glActiveTexture(GL_TEXTURE0);
    SetSceneRasterState();
    glDepthFunc(GL_GREATER);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_FALSE);
    const std::size_t base = order_.size();
    std::size_t runStart = 0;
    for (std::size_t i = 1; i <= seenThrough_.size(); ++i) {
        const MeshDraw& first = items_[seenThrough_[runStart]];
        if (i < seenThrough_.size()) {
            const MeshDraw& next = items_[seenThrough_[i]];
            if (next.mesh == first.mesh && next.texture == first.texture) continue;
        }
        DrawRun(base + runStart, i - runStart, first, stats);
        runStart = i;
    }
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlMeshPipeline::Draw(const glm::mat4& viewProjection, std::span<const MeshDraw> items,
                          DrawStats& stats) {
    Prepare(items);
    DrawOpaque(viewProjection, stats);
    DrawTransparent(viewProjection, stats);
}

void GlMeshPipeline::DrawRange(const glm::mat4& viewProjection, std::size_t begin, std::size_t end,
                               bool blend, DrawStats& stats) {
    if (begin >= end) return;
    const Lit& lit = lighting_.movingBox ? litWithBox_ : lit_;
    lit.program.Use();
    glUniformMatrix4fv(lit.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    lit.lighting.Set(lighting_);
    glActiveTexture(GL_TEXTURE0);
    SetSceneRasterState();
    if (blend) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        glDepthMask(GL_FALSE);
    } else {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
    std::size_t runStart = begin;
    for (std::size_t i = begin + 1; i <= end; ++i) {
        const MeshDraw& first = items_[order_[runStart]];
        if (i < end) {
            const MeshDraw& next = items_[order_[i]];
            if (next.mesh == first.mesh && next.texture == first.texture) continue;
        }
        DrawRun(runStart, i - runStart, first, stats);
        runStart = i;
    }
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void GlMeshPipeline::DrawRun(std::size_t first, std::size_t count, const MeshDraw& sample, DrawStats& stats) {
    if (!sample.mesh) return;
    glBindTexture(GL_TEXTURE_2D, sample.texture ? sample.texture : white_);
    sample.mesh->BindWithInstances(instances_.Get(), first * sizeof(MeshInstance));
    glDrawElementsInstanced(GL_TRIANGLES, sample.mesh->IndexCount(), GL_UNSIGNED_SHORT, nullptr,
                            static_cast<GLsizei>(count));
    stats.drawCalls += 1;
    stats.instances += static_cast<int>(count);
}

}  // namespace platform::gl
