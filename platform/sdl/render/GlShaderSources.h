// The renderer's three GLSL programs, written in the subset shared by GLSL 3.30 core and GLSL ES
// 3.00 (the version line is added by GlProgram): lit meshes with alpha (instanced), the water's
// scrolling textures, and UI quads and text. Also the fixed light that both scene shaders use,
// so tests can work out the shade a face must have.
#pragma once

#include <glm/vec3.hpp>

namespace platform::sdl {

// Direction towards the light in scene space (left-handed: x right, y up, z forward), and the
// ambient share. Lit colour = base * (kAmbient + (1 - kAmbient) * max(dot(n, L), 0)). The light
// comes from above, a little left and from the viewer's side, so a cube seen from the front and
// above shows its top, front and side faces in clearly different shades (about 0.92, 0.66 and
// 0.50 or 0.38 for the left or right side).
inline const glm::vec3 kLightTowards = glm::vec3(-0.20f, 0.87f, -0.45f);  // normalised in use
inline constexpr float kAmbient = 0.38f;

// Vertex attribute locations shared by the mesh VAOs and the programs.
namespace attrib {
inline constexpr unsigned kPosition = 0;
inline constexpr unsigned kNormal = 1;
inline constexpr unsigned kUv = 2;
inline constexpr unsigned kModel = 3;  // mat4: locations 3..6, one per column, per instance
inline constexpr unsigned kColour = 7;
inline constexpr unsigned kUvScaleOffset = 8;
// UI vertices
inline constexpr unsigned kUiPosition = 0;
inline constexpr unsigned kUiUv = 1;
inline constexpr unsigned kUiColour = 2;
}  // namespace attrib

extern const char* const kLitMeshVertex;
extern const char* const kLitMeshFragment;
extern const char* const kWaterVertex;
extern const char* const kWaterFragment;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace platform::sdl
