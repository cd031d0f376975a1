// The water pass: each water surface is one draw with its five scrolling textures ("_Texture1",
// "_Texture2", "_BumpMap1", "_BumpMap2", "_DistortionMap" in that slot order), each with its own
// scale and offset. Empty slots use neutral textures (white, flat normal, no distortion). Drawn
// after the opaque meshes and before the transparent ones; blended when its colour's alpha < 1.
#pragma once

#include <array>
#include <memory>
#include <span>

#include "platform/gl/GlMeshPipeline.h"

namespace platform::gl {

inline constexpr std::array<const char*, 5> kWaterTextureNames = {"_Texture1", "_Texture2", "_BumpMap1",
                                                                  "_BumpMap2", "_DistortionMap"};

struct WaterDraw {
    const GlMesh* mesh = nullptr;
    glm::mat4 model{1.f};
    glm::vec4 colour{1.f};
    std::array<GLuint, 5> textures{};        // 0: the slot's neutral texture
    std::array<glm::vec4, 5> scaleOffset{};  // xy scale, zw offset per slot
};

class GlWaterPipeline {
public:
    static std::unique_ptr<GlWaterPipeline> Create(GLuint white, GLuint flatNormal, GLuint noDistortion,
                                                   ShaderDialect dialect = ShaderDialect::Gl33Core);
    void Draw(const glm::mat4& viewProjection, const glm::vec3& cameraPosition,
              std::span<const WaterDraw> items, DrawStats& stats);
    // The light for the draws that follow; full sunlight until set.
    void SetLighting(const SceneLighting& lighting) { lighting_ = lighting; }

private:
    // The water program and what is looked up in it; one without and one with the moving box.
    struct Water {
        explicit Water(GlProgram built);
        GlProgram program;
        GLint viewProjection = -1, model = -1, colour = -1, scaleOffset = -1, camera = -1;
        LightingUniforms lighting;
    };
    GlWaterPipeline(GlProgram program, GlProgram withBox);
    Water plain_;
    Water withBox_;
    std::array<GLuint, 5> neutral_{};
    SceneLighting lighting_;
};

}  // namespace platform::gl
