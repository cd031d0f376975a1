// GlWaterPipeline: one program (and its twin with the moving box), five texture units, uniforms per surface;
// one draw call each. Leaves texture unit 0 active when done, as the other passes expect.
#include "platform/gl/GlWaterPipeline.h"

#include <glm/geometric.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/gl/GlShaderSources.h"

namespace platform::gl {

std::unique_ptr<GlWaterPipeline> GlWaterPipeline::Create(GLuint white, GLuint flatNormal, GLuint noDistortion,
                                                         ShaderDialect dialect) {
    auto program = GlProgram::Build("water", kWaterVertex, kWaterFragment, dialect);
    if (!program) return nullptr;
    auto withBox = GlProgram::Build("water (moving box)", kWaterVertex, kWaterFragmentMovingBox, dialect);
    if (!withBox) return nullptr;
    std::unique_ptr<GlWaterPipeline> self(new GlWaterPipeline(std::move(*program), std::move(*withBox)));
    self->neutral_ = {white, white, flatNormal, flatNormal, noDistortion};
    return self;
}

GlWaterPipeline::Water::Water(GlProgram built) : program(std::move(built)) {
    program.Use();
    const char* samplers[5] = {"uTexture1", "uTexture2", "uBumpMap1", "uBumpMap2", "uDistortion"};
    for (int unit = 0; unit < 5; ++unit) glUniform1i(program.Uniform(samplers[unit]), unit);
    lighting.Find(program);
    lighting.SetConstants();
    viewProjection = program.Uniform("uViewProjection");
    model = program.Uniform("uModel");
    colour = program.Uniform("uColour");
    scaleOffset = program.Uniform("uScaleOffset");
    camera = program.Uniform("uCameraPosition");
}

GlWaterPipeline::GlWaterPipeline(GlProgram program, GlProgram withBox)
    : plain_(std::move(program)), withBox_(std::move(withBox)) {}

void GlWaterPipeline::Draw(const glm::mat4& viewProjection, const glm::vec3& cameraPosition,
                           std::span<const WaterDraw> items, DrawStats& stats) {
    if (items.empty()) return;
    const Water& w = lighting_.movingBox ? withBox_ : plain_;
    w.program.Use();
    SetSceneRasterState();
    glUniformMatrix4fv(w.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
    glUniform3f(w.camera, cameraPosition.x, cameraPosition.y, cameraPosition.z);
    w.lighting.Set(lighting_);
    for (const WaterDraw& water : items) {
        if (!water.mesh) continue;
        const bool blend = water.colour.a < 1.f;
        if (blend) {
            glEnable(GL_BLEND);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
        }
        for (int unit = 0; unit < 5; ++unit) {
            glActiveTexture(GL_TEXTURE0 + unit);
            glBindTexture(GL_TEXTURE_2D, water.textures[unit] ? water.textures[unit] : neutral_[unit]);
        }
        glUniformMatrix4fv(w.model, 1, GL_FALSE, glm::value_ptr(water.model));
        glUniform4fv(w.colour, 1, glm::value_ptr(water.colour));
        glUniform4fv(w.scaleOffset, 5, glm::value_ptr(water.scaleOffset[0]));
        water.mesh->BindPlain();
        glDrawElements(GL_TRIANGLES, water.mesh->IndexCount(), GL_UNSIGNED_SHORT, nullptr);
        stats.drawCalls += 1;
        stats.instances += 1;
        if (blend) {
            glDisable(GL_BLEND);
            glDepthMask(GL_TRUE);
        }
    }
    glActiveTexture(GL_TEXTURE0);
}

}  // namespace platform::gl
