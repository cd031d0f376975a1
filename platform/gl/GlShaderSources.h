// The renderer's GLSL programs, written in the subset shared by GLSL 3.30 core and GLSL ES 3.00
// (the version line is added by GlProgram): the shadow map's depth pass, lit meshes with alpha
// and shadows (instanced), the water's scrolling textures, and UI quads and text. Also the fixed
// light that both scene shaders use, so tests can work out the shade a face must have.
#pragma once

#include <glm/vec3.hpp>

namespace platform::gl {

// The scene's light, shared by the lit-mesh and water shaders: a key light (the sun) that casts
// the shadows, a weak unshadowed fill from the viewer's right, and a sky/ground ambient by the
// normal's height. Directions point towards the light in scene space (left-handed: x right, y
// up, z forward). The sun stands high, on the viewer's side of the board and a little to the
// left, so tops, fronts, left and right faces show in clearly different shades (about 0.95, 0.75,
// 0.55 and 0.44: the front and the left side of a block read apart at a glance) and shadows fall
// back and to the right, onto tiles the camera sees beside each box.
inline const glm::vec3 kLightTowards = glm::vec3(-0.33f, 0.81f, -0.48f);  // normalised in use
inline const glm::vec3 kFillTowards = glm::vec3(0.60f, 0.30f, -0.75f);    // normalised in use
inline constexpr float kSkyAmbient = 0.42f;     // ambient on a face looking straight up
inline constexpr float kGroundAmbient = 0.28f;  // ambient on a face looking straight down
inline constexpr float kKeyLight = 0.60f;
inline constexpr float kFillLight = 0.15f;

// The shade a surface with normal `normal` gets (colour = base * shade) when `shadow` of the key
// light reaches it (1 in full light, 0 in full shadow): what the shaders compute, for tests.
float LightShade(glm::vec3 normal, float shadow = 1.0f);

// Vertex attribute locations shared by the mesh VAOs and the programs.
namespace attrib {
inline constexpr unsigned kPosition = 0;
inline constexpr unsigned kNormal = 1;
inline constexpr unsigned kUv = 2;
inline constexpr unsigned kModel = 3;  // mat4: locations 3..6, one per column, per instance
inline constexpr unsigned kColour = 7;
inline constexpr unsigned kUvScaleOffset = 8;
inline constexpr unsigned kSurface = 9;  // x: emission (share shown unlit), y: shaded bevel radius
// UI vertices
inline constexpr unsigned kUiPosition = 0;
inline constexpr unsigned kUiUv = 1;
inline constexpr unsigned kUiColour = 2;
}  // namespace attrib

// Shadow-map pass: depth only, instanced like the lit meshes.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
extern const char* const kLitMeshVertex;
extern const char* const kLitMeshFragment;
// The same with the moving box's shadow found per pixel (SceneLighting::movingBox).
extern const char* const kLitMeshFragmentMovingBox;
extern const char* const kWaterVertex;
extern const char* const kWaterFragment;
extern const char* const kWaterFragmentMovingBox;
extern const char* const kUiVertex;
extern const char* const kUiFragment;

}  // namespace platform::gl
