// GLSL bodies. Kept to the GLSL ES 3.00 subset: no uniform locations in layout(), no
// texture-size queries, precision set by the version header, explicit output variable.
#include "platform/sdl/render/GlShaderSources.h"

namespace platform::sdl {

const char* const kLitMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColour;
layout(location = 8) in vec4 aUvScaleOffset;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec2 vUv;
out vec4 vColour;
void main() {
    // Inverse transpose keeps normals right under non-uniform scale (stretched goal ghosts,
    // flat selection slabs).
    vNormal = transpose(inverse(mat3(aModel))) * aNormal;
    vUv = aUv * aUvScaleOffset.xy + aUvScaleOffset.zw;
    vColour = aColour;
    gl_Position = uViewProjection * (aModel * vec4(aPosition, 1.0));
}
)";

const char* const kLitMeshFragment = R"(
in vec3 vNormal;
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
uniform vec3 uLightTowards;
uniform float uAmbient;
layout(location = 0) out vec4 oColour;
void main() {
    vec4 base = texture(uTexture, vUv) * vColour;
    float diffuse = max(dot(normalize(vNormal), uLightTowards), 0.0);
    float light = uAmbient + (1.0 - uAmbient) * diffuse;
    oColour = vec4(base.rgb * light, base.a);
}
)";

const char* const kWaterVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
uniform mat4 uModel;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(transpose(inverse(mat3(uModel))) * aNormal);
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";

// Five textures, each with its own scale and offset (xy scale, zw offset): two colour layers,
// two bump maps whose sum tilts the normal, and a distortion map that shifts the colour lookups.
// Missing textures are bound to neutral 1x1 ones (white colour, flat normal, no distortion).
const char* const kWaterFragment = R"(
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform sampler2D uTexture1;
uniform sampler2D uTexture2;
uniform sampler2D uBumpMap1;
uniform sampler2D uBumpMap2;
uniform sampler2D uDistortion;
uniform vec4 uScaleOffset[5];
uniform vec4 uColour;
uniform vec3 uLightTowards;
uniform float uAmbient;
uniform vec3 uCameraPosition;
layout(location = 0) out vec4 oColour;
vec2 At(int i) { return vUv * uScaleOffset[i].xy + uScaleOffset[i].zw; }
void main() {
    vec2 shift = (texture(uDistortion, At(4)).rg - 0.5) * 0.08;
    vec4 layer1 = texture(uTexture1, At(0) + shift);
    vec4 layer2 = texture(uTexture2, At(1) + shift);
    vec2 tilt = (texture(uBumpMap1, At(2)).rg - 0.5) + (texture(uBumpMap2, At(3)).rg - 0.5);
    vec3 up = normalize(vNormal);
    vec3 side = normalize(abs(up.y) < 0.99 ? cross(up, vec3(0.0, 1.0, 0.0)) : vec3(1.0, 0.0, 0.0));
    vec3 ahead = cross(side, up);
    vec3 n = normalize(up + 0.6 * (tilt.x * side + tilt.y * ahead));
    float diffuse = max(dot(n, uLightTowards), 0.0);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float glint = pow(max(dot(n, normalize(uLightTowards + toEye)), 0.0), 48.0) * 0.35;
    vec4 base = 0.5 * (layer1 + layer2) * uColour;
    oColour = vec4(base.rgb * (uAmbient + (1.0 - uAmbient) * diffuse) + vec3(glint), base.a);
}
)";

// Locations 0 to 2 are used again with other sizes than in the mesh shaders: a two-part position,
// then uv, then colour. UI vertices therefore need their own attribute layout. The position's
// units are whatever uProjection maps to clip space. Every vertex goes in with z = 0, so depth
// says nothing about which quad lies on top; that has to come from the order of drawing. The
// colour is interpolated, so corners with different colours give a gradient.
const char* const kUiVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColour;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColour;
void main() {
    vUv = aUv;
    vColour = aColour;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

// Sprites and text share this: text textures hold white glyphs with coverage in alpha, so the
// label's colour is the vertex colour.
const char* const kUiFragment = R"(
in vec2 vUv;
in vec4 vColour;
uniform sampler2D uTexture;
layout(location = 0) out vec4 oColour;
void main() {
    oColour = texture(uTexture, vUv) * vColour;
}
)";

}  // namespace platform::sdl
