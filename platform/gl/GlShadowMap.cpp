// GlShadowMap: a 1024 x 1024 depth texture compared in the shaders (GL_COMPARE_REF_TO_TEXTURE,
// bilinear, so each lookup is a 2x2 percentage-closer filter), framed on the casters' box seen
// along the sun and snapped to whole texels so shadows do not shimmer as the block moves.
#include "platform/gl/GlShadowMap.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>
#include <glm/matrix.hpp>

#include "platform/gl/GlShaderSources.h"
#include "platform/gl/RenderLog.h"

namespace platform::gl {

void LightingUniforms::Find(const GlProgram& program) {
    towards = program.Uniform("uLightTowards");
    fill = program.Uniform("uFillTowards");
    levels = program.Uniform("uLightLevels");
    map = program.Uniform("uShadowMap");
    matrix = program.Uniform("uLightViewProjection");
    shadow = program.Uniform("uShadow");
    boxFromMap = program.Uniform("uBoxFromMap");
    boxHalf = program.Uniform("uBoxHalf");
    boxSun = program.Uniform("uBoxSun");
}

void LightingUniforms::SetConstants() const {
    const glm::vec3 key = glm::normalize(kLightTowards);
    const glm::vec3 side = glm::normalize(kFillTowards);
    glUniform3f(towards, key.x, key.y, key.z);
    glUniform3f(fill, side.x, side.y, side.z);
    glUniform4f(levels, kSkyAmbient, kGroundAmbient, kKeyLight, kFillLight);
    glUniform1i(map, kShadowTextureUnit);
    glUniform4f(shadow, 0.0f, 0.0f, 0.0f, 0.0f);
}

void LightingUniforms::Set(const SceneLighting& lighting) const {
    const bool on = lighting.shadows && lighting.shadowMap != 0;
    glUniform4f(shadow, lighting.texelUv, on ? 1.0f : 0.0f, lighting.normalOffset, 0.0f);
    if (!on) return;
    if (lighting.movingBox) {  // only the programs built with the box's test have these
        glUniformMatrix4fv(boxFromMap, 1, GL_FALSE, glm::value_ptr(lighting.boxFromMap));
        glUniform3fv(boxSun, 1, glm::value_ptr(lighting.boxSunStep));
        // The shadow darkens fully over the first 5 cm of ray inside the box: an edge about as
        // soft as the map's.
        glUniform4f(boxHalf, lighting.boxHalf.x, lighting.boxHalf.y, lighting.boxHalf.z, 0.05f);
    }
    glUniformMatrix4fv(matrix, 1, GL_FALSE, glm::value_ptr(lighting.lightViewProjection));
    glActiveTexture(GL_TEXTURE0 + kShadowTextureUnit);
    glBindTexture(GL_TEXTURE_2D, lighting.shadowMap);
    glActiveTexture(GL_TEXTURE0);
}

GlShadowMap::GlShadowMap() : depth_(MakeTexture()) {
    glBindTexture(GL_TEXTURE_2D, depth_.Get());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, kSize, kSize, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                 nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glBindTexture(GL_TEXTURE_2D, 0);

    GLuint name = 0;
    glGenFramebuffers(1, &name);
    framebuffer_ = GlFramebuffer(name);
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Get());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, depth_.Get(), 0);
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    valid_ = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (!valid_) RenderLog("gl: the shadow map's framebuffer is incomplete; drawing without shadows");
}

bool GlShadowMap::Fit(const glm::vec3& lo, const glm::vec3& hi) {
    if (!valid_ || !(lo.x <= hi.x && lo.y <= hi.y && lo.z <= hi.z)) {
        fitted_ = false;
        return false;
    }
    // The light's frame: forward along the sunlight, right level with the board.
    const glm::vec3 forward = -glm::normalize(kLightTowards);
    const glm::vec3 right = glm::normalize(glm::cross(glm::vec3(0.0f, 1.0f, 0.0f), forward));
    const glm::vec3 up = glm::cross(forward, right);
    glm::vec3 min(1e30f), max(-1e30f);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 corner((i & 1) ? hi.x : lo.x, (i & 2) ? hi.y : lo.y, (i & 4) ? hi.z : lo.z);
        const glm::vec3 p(glm::dot(corner, right), glm::dot(corner, up), glm::dot(corner, forward));
        min = glm::min(min, p);
        max = glm::max(max, p);
    }
    // A square view a little larger than the box, its side rounded up to whole scene units and
    // its corner to whole texels: small changes of the box move no shadow edge.
    const float side = std::ceil(std::max(max.x - min.x, max.y - min.y) + 1.0f);
    // The view framed before still serves while it holds the box with a quarter unit to spare,
    // its depth range holds the box too, and it is at most two units wider than needed.
    const float spare = 0.25f;
    if (fitted_ && corner_.x <= min.x - spare && corner_.y <= min.y - spare &&
        corner_.x + side_ >= max.x + spare && corner_.y + side_ >= max.y + spare &&
        nearDepth_ <= min.z - 0.5f && farDepth_ >= max.z + 5.0f && side_ <= side + 2.0f)
        return true;
    const float texel = side / static_cast<float>(kSize);
    const glm::vec2 centre(0.5f * (min.x + max.x), 0.5f * (min.y + max.y));
    const glm::vec2 corner(std::floor((centre.x - 0.5f * side) / texel) * texel,
                           std::floor((centre.y - 0.5f * side) / texel) * texel);
    // Depth reaches well past the casters so that receivers below them (the water) compare too.
    const float nearDepth = min.z - 1.0f;
    const float farDepth = max.z + 10.0f;
    glm::mat4 view(1.0f);
    for (int c = 0; c < 3; ++c) {
        view[c][0] = right[c];
        view[c][1] = up[c];
        view[c][2] = forward[c];
    }
    glm::mat4 ortho(1.0f);
    ortho[0][0] = 2.0f / side;
    ortho[1][1] = 2.0f / side;
    ortho[2][2] = 2.0f / (farDepth - nearDepth);
    ortho[3][0] = -1.0f - 2.0f * corner.x / side;
    ortho[3][1] = -1.0f - 2.0f * corner.y / side;
    ortho[3][2] = -1.0f - 2.0f * nearDepth / (farDepth - nearDepth);
    lightViewProjection_ = ortho * view;
    texelWorld_ = texel;
    side_ = side;
    corner_ = corner;
    nearDepth_ = nearDepth;
    farDepth_ = farDepth;
    fitted_ = true;
    ++view_;
    return true;
}

void GlShadowMap::Begin() {
    Begin(0, 0, kSize, kSize);
}

void GlShadowMap::Begin(int x0, int y0, int x1, int y1) {
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previousFramebuffer_);
    glGetIntegerv(GL_VIEWPORT, previousViewport_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_.Get());
    glViewport(0, 0, kSize, kSize);
    x0 = std::clamp(x0, 0, kSize);
    y0 = std::clamp(y0, 0, kSize);
    x1 = std::clamp(x1, x0, kSize);
    y1 = std::clamp(y1, y0, kSize);
    scissored_ = x0 > 0 || y0 > 0 || x1 < kSize || y1 < kSize;
    if (scissored_) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x0, y0, x1 - x0, y1 - y0);
    }
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
}

void GlShadowMap::End() {
    if (scissored_) glDisable(GL_SCISSOR_TEST);
    scissored_ = false;
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previousFramebuffer_));
    glViewport(previousViewport_[0], previousViewport_[1], previousViewport_[2], previousViewport_[3]);
}

void SetMovingBox(SceneLighting& lighting, const MovingBox& box) {
    // Map coordinates to the light's clip space, to the scene (the sun's projection is affine),
    // to the box's frame.
    glm::mat4 clipFromMap(2.0f);
    clipFromMap[3] = glm::vec4(-1.0f, -1.0f, -1.0f, 1.0f);
    glm::mat4 boxFromScene(glm::transpose(box.axes));
    boxFromScene[3] = glm::vec4(-(glm::transpose(box.axes) * box.centre), 1.0f);
    lighting.boxFromMap = boxFromScene * glm::inverse(lighting.lightViewProjection) * clipFromMap;
    lighting.boxHalf = box.half;
    const glm::vec3 towards = glm::transpose(box.axes) * glm::normalize(kLightTowards);
    for (int k = 0; k < 3; ++k) {
        // A ray along a face never enters through it: a tiny step stands in for none.
        const float d = std::abs(towards[k]) < 1e-6f ? std::copysign(1e-6f, towards[k]) : towards[k];
        lighting.boxSunStep[k] = 1.0f / d;
    }
    lighting.movingBox = true;
}

SceneLighting GlShadowMap::Lighting() const {
    SceneLighting lighting;
    lighting.shadows = valid_ && fitted_;
    lighting.shadowMap = depth_.Get();
    lighting.lightViewProjection = lightViewProjection_;
    lighting.texelUv = 1.0f / static_cast<float>(kSize);
    lighting.normalOffset = 1.5f * texelWorld_;
    return lighting;
}

}  // namespace platform::gl
