// The sun's shadow map: a depth texture drawn from the key light over the box that holds the
// frame's shadow casters, and the lighting uniforms (light directions and levels, the map and
// its matrix) that the lit-mesh and water programs share. Relies on a current GL 3.3 / GLES 3.0
// context; draws nothing itself (the mesh pipeline draws the casters into it).
#pragma once

#include <cstdint>

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/gl/GlHandles.h"
#include "platform/gl/GlShader.h"

namespace platform::gl {

// Texture unit the shadow map is bound to while the scene programs draw.
inline constexpr int kShadowTextureUnit = 5;

// What the scene programs need of the light in one frame.
struct SceneLighting {
    bool shadows = false;  // false: everything is in full sunlight
    GLuint shadowMap = 0;  // depth texture with comparison on
    glm::mat4 lightViewProjection{1.0f};
    float texelUv = 0.0f;       // one texel of the map in uv
    float normalOffset = 0.0f;  // scene units a lit point is pushed out along its normal
    // A box kept out of the map whose shadow the shaders find per pixel (see MovingBox).
    bool movingBox = false;
    glm::mat4 boxFromMap{1.0f};  // map coordinates (uv, depth) to the box's frame, scene units
    glm::vec3 boxHalf{0.0f};     // its half sizes
    glm::vec3 boxSunStep{0.0f};  // one over the direction towards the sun, per axis of its frame
};

// A box in the scene with its own axes: where it stands, how it is turned, its half sizes.
struct MovingBox {
    glm::vec3 centre{0.0f};
    glm::mat3 axes{1.0f};  // columns: the box's axes in the scene, unit length
    glm::vec3 half{0.0f};
};

// The lighting's fields for `box`, whose shadow is then found per pixel instead of in the map
// whose matrix `lighting` holds.
void SetMovingBox(SceneLighting& lighting, const MovingBox& box);

// Uniform locations of the lighting block in one program, and their upload.
struct LightingUniforms {
    void Find(const GlProgram& program);
    // Sets the constant light (directions, levels) and the sampler's unit; once, with the
    // program in use.
    void SetConstants() const;
    // Per frame, with the program in use; binds the shadow map to its unit.
    void Set(const SceneLighting& lighting) const;

    GLint towards = -1, fill = -1, levels = -1, map = -1, matrix = -1, shadow = -1;
    GLint boxFromMap = -1, boxHalf = -1, boxSun = -1;
};

class GlShadowMap {
public:
    static constexpr int kSize = 1024;

    GlShadowMap();
    // Frames the light's orthographic view on the box [lo, hi] (the casters' bounds in scene
    // units) and keeps the result for Lighting(); false when the box is empty. A view that still
    // holds the box, and is not much larger than it needs to be, is kept as it is: the block
    // standing up or rolling along the board does not move the map's texels.
    bool Fit(const glm::vec3& lo, const glm::vec3& hi);
    // Counts the views framed so far: a map drawn for an older view must be drawn again whole.
    std::uint64_t View() const { return view_; }
    // Binds the map as the render target and clears it, all of it or only the texels
    // [x0, x1) x [y0, y1) (then only they are drawn until End); End restores the target that
    // was bound.
    void Begin();
    void Begin(int x0, int y0, int x1, int y1);
    void End();
    const glm::mat4& LightViewProjection() const { return lightViewProjection_; }
    SceneLighting Lighting() const;
    bool Valid() const { return valid_; }

private:
    GlTexture depth_;
    GlFramebuffer framebuffer_;
    glm::mat4 lightViewProjection_{1.0f};
    float texelWorld_ = 0.0f;
    // The view framed: square side and corner in the light's frame, depth range (scene units).
    float side_ = 0.0f, nearDepth_ = 0.0f, farDepth_ = 0.0f;
    glm::vec2 corner_{0.0f};
    std::uint64_t view_ = 0;
    bool scissored_ = false;
    bool valid_ = false;
    bool fitted_ = false;
    GLint previousFramebuffer_ = 0;
    GLint previousViewport_[4] = {0, 0, 0, 0};
};

}  // namespace platform::gl
