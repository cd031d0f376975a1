// The UI pass: textured, tinted quads (sprites from an atlas, label textures, plain panels) in
// the UI's own units, drawn in the order added with alpha blending and no depth. Neighbouring
// quads on the same texture share one draw call. Corners may be any four points, so turned
// widgets need nothing special. Storage is kept between frames; nothing here knows widgets.
// A long run of quads on one texture that stays the same frame after frame (the overview map's
// tiles) is drawn once into a picture of its own and from then on shown as one quad: the same
// pixels (alpha blending composes: the run's quads blended over clear and that picture blended
// over the screen is the run blended over the screen, up to 8-bit rounding) for two triangles
// instead of hundreds, which on a software rasteriser is most of the pass's cost.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/gl/GlMeshPipeline.h"

namespace platform::gl {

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
    // Runs of fewer quads are always drawn quad by quad.
    static constexpr std::uint32_t kMinKeptQuads = 64;
    // Frames a run must come back unchanged before its picture is made (a run that changes every
    // frame, a fade or a slide, is never drawn twice).
    static constexpr int kSettleFrames = 3;

    static std::unique_ptr<GlUiPipeline> Create(GLuint whiteTexture,
                                                ShaderDialect dialect = ShaderDialect::Gl33Core);
    void Begin(const glm::mat4& projection);
    void Add(const UiQuad& quad);
    // Uploads and draws everything added since Begin.
    void End(DrawStats& stats);
    // Quads drawn from kept pictures in the last End (each counted once, as its run's quads).
    std::uint32_t LastKeptQuads() const { return lastKeptQuads_; }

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
        bool premultiplied = false;  // a kept picture: its colours carry their alpha already
    };
    // A run as last seen and, once it has settled, its picture.
    struct KeptRun {
        GLuint texture = 0;
        glm::mat4 projection{1.f};
        std::vector<Vertex> vertices;
        int sameFrames = 0;
        bool built = false;
        std::uint64_t generation = 0;  // TextureGeneration() when the picture was made
        std::uint32_t offered = 0;
        GlTexture picture;
        std::array<glm::vec2, 4> corners;  // where it goes, in the pass's units
    };
    GlUiPipeline(GlProgram program, GLuint white);
    void EnsureIndices(std::size_t quads);
    // Notes `run` in the kept run holding exactly its quads (else in the one offered longest ago);
    // that kept run when its picture can be drawn this frame, else null.
    KeptRun* Offer(const Run& run);
    bool Build(KeptRun& kept);
    // Uploads `vertices` and sets the program, `projection` and the UI's raster state (blending on,
    // its function left to the caller).
    void UploadForDrawing(std::span<const Vertex> vertices, const glm::mat4& projection);
    void Draw(const Run& run);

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
    std::array<KeptRun, 2> kept_;
    // Where kept runs are drawn before they are read back into their pictures.
    GlFramebuffer scratchFramebuffer_;
    GlRenderbuffer scratchColour_;
    int scratchWidth_ = 0, scratchHeight_ = 0;
    std::vector<std::uint8_t> readback_;
    std::uint32_t ends_ = 0;
    std::uint32_t lastKeptQuads_ = 0;
};

}  // namespace platform::gl
