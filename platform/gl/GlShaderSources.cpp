// GLSL bodies. Kept to the GLSL ES 3.00 subset: no uniform locations in layout(), no
// texture-size queries, precision set by the version header, explicit output variable.
#include "platform/gl/GlShaderSources.h"

#include <algorithm>
#include <string>

#include <glm/geometric.hpp>

namespace platform::gl {

float LightShade(glm::vec3 normal, float shadow) {
    const glm::vec3 n = glm::normalize(normal);
    const float ambient = kGroundAmbient + (kSkyAmbient - kGroundAmbient) * (n.y * 0.5f + 0.5f);
    const float key = std::max(glm::dot(n, glm::normalize(kLightTowards)), 0.0f) * kKeyLight * shadow;
    const float fill = std::max(glm::dot(n, glm::normalize(kFillTowards)), 0.0f) * kFillLight;
    return ambient + key + fill;
}

// Lighting shared by the scene shaders (put in front of both fragment bodies). uShadow: x one shadow-map
// texel in uv, y 1 when the map is in use, z the normal offset (scene units) that keeps lit faces from
// shadowing themselves.
const char* const kLighting = R"(
uniform vec3 uLightTowards;
uniform vec3 uFillTowards;
uniform vec4 uLightLevels;
uniform highp sampler2DShadow uShadowMap;
uniform vec4 uShadow;
#ifdef MOVING_BOX
// The box that moves (the rolling block) is kept out of the map: its shadow is found here, by the
// ray from the point towards the sun. uBoxFromMap takes a point of the map (uv and depth) into
// the box's frame (scene units from its middle); uBoxHalf: xyz its half sizes, w the length of
// ray inside it over which the shadow darkens fully (a soft edge); uBoxSun: one over the
// direction towards the sun in the box's frame. Only in the programs built with MOVING_BOX: a
// software rasteriser runs both sides of every branch, so the frames without a moving box use
// programs without the test.
uniform highp mat4 uBoxFromMap;
uniform highp vec4 uBoxHalf;
uniform highp vec3 uBoxSun;
float MovingBoxLight(highp vec3 s) {
    highp vec3 p = (uBoxFromMap * vec4(s, 1.0)).xyz;
    highp vec3 t0 = (-uBoxHalf.xyz - p) * uBoxSun;
    highp vec3 t1 = (uBoxHalf.xyz - p) * uBoxSun;
    highp vec3 near = min(t0, t1);
    highp vec3 far = max(t0, t1);
    // A point inside the box is on the block itself, which shades its own faces.
    highp float enter = max(max(near.x, near.y), near.z);
    if (enter < 0.0) return 1.0;
    highp float leave = min(min(far.x, far.y), far.z);
    return 1.0 - smoothstep(0.0, uBoxHalf.w, leave - enter);
}
#endif
// s: the point in the shadow map (uv and depth), from the vertex stage.
float ShadowAt(vec3 s) {
    if (uShadow.y < 0.5) return 1.0;
#ifdef MOVING_BOX
    float box = MovingBoxLight(s);
#else
    float box = 1.0;
#endif
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return box;
    // One bilinear comparison (a 2 x 2 percentage-closer filter): every extra lookup costs each
    // lit pixel on a software rasteriser.
    return min(texture(uShadowMap, s), box);
}
float ShadeOf(vec3 n, float shadow) {
    float ambient = mix(uLightLevels.y, uLightLevels.x, n.y * 0.5 + 0.5);
    float key = max(dot(n, uLightTowards), 0.0) * uLightLevels.z * shadow;
    float fill = max(dot(n, uFillTowards), 0.0) * uLightLevels.w;
    return ambient + key + fill;
}
)";

// The vertex stages' part of the lighting: where a point falls in the sun's shadow map, pushed
// out along its normal so a lit face does not shadow itself. The sun's projection is
// orthographic, so the point interpolates exactly across a triangle and the fragment stages
// need no matrix of their own.
const char* const kShadowCoord = R"(
uniform mat4 uLightViewProjection;
uniform vec4 uShadow;
vec3 ShadowCoord(vec3 world, vec3 n) {
    vec4 clip = uLightViewProjection * vec4(world + n * uShadow.z, 1.0);
    return clip.xyz * 0.5 + 0.5;
}
)";

// aSurface.x 1: the caster reaches a tenth of a unit lower than it is (see ShadowCaster): its points
// below its middle are moved down, so the mesh stays closed.
const char* const kShadowVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 3) in mat4 aModel;
layout(location = 9) in vec4 aSurface;
uniform mat4 uLightViewProjection;
void main() {
    vec4 world = aModel * vec4(aPosition, 1.0);
    if (aSurface.x > 0.5 && world.y < aModel[3].y) world.y -= 0.1;
    gl_Position = uLightViewProjection * world;
}
)";

const char* const kShadowFragment = R"(
void main() {
}
)";

const std::string kLitMeshVertexText = std::string(kShadowCoord) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in mat4 aModel;
layout(location = 7) in vec4 aColour;
layout(location = 8) in vec4 aUvScaleOffset;
layout(location = 9) in vec4 aSurface;
uniform mat4 uViewProjection;
out vec3 vNormal;
out vec3 vShadow;
out vec2 vUv;
// What is the same all over an instance or a face is not interpolated ("flat"): less work per
// triangle and per pixel.
flat out vec4 vColour;
flat out vec2 vSurface;
// How far the face reaches past its own edges into a groove (scene units), along its axis A
// (minus, plus) and B (minus, plus): see the joined sides below.
flat out vec4 vGroove;
// A strip's cells along the face's axis A: x the pitch, y the strip's half length; 0 for a box.
flat out vec2 vRepeat;
// Rounded edges by shading (aSurface.y > 0, boxes only): the face's two in-plane axes in the
// scene, the point's place on the face from its middle and the face's half size, scene units.
flat out vec3 vAxisA;
flat out vec3 vAxisB;
out vec2 vFacePoint;
flat out vec2 vFaceHalf;
void main() {
    // Normals by the cofactors of the model's 3x3 part, the inverse transpose up to a factor
    // (its determinant, whose sign is kept): right under non-uniform scale (stretched goal
    // marks, flat selection slabs, thin tiles) without a matrix inverse per vertex.
    vec3 c0 = aModel[0].xyz, c1 = aModel[1].xyz, c2 = aModel[2].xyz;
    vec3 k0 = cross(c1, c2);
    float turn = dot(c0, k0) < 0.0 ? -1.0 : 1.0;
    vNormal = turn * (k0 * aNormal.x + cross(c2, c0) * aNormal.y + cross(c0, c1) * aNormal.z);
    vColour = aColour;
    vSurface = aSurface.xy;
    vec3 n = abs(aNormal);
    int k = n.x > 0.5 ? 0 : (n.y > 0.5 ? 1 : 2);
    int i = k == 0 ? 1 : 0;
    int j = k == 2 ? 1 : 2;
    vec3 columnA = aModel[i].xyz;
    vec3 columnB = aModel[j].xyz;
    float scaleA = length(columnA);
    float scaleB = length(columnB);
    vAxisA = columnA / max(scaleA, 1e-6);
    vAxisB = columnB / max(scaleB, 1e-6);
    // A box's sides joined to a neighbour (aSurface.z: +x 1, -x 2, +z 4, -z 8) are folded into one
    // point, which the rasteriser drops as it drops a face turned away; on those sides the other
    // faces reach aSurface.w (scene units) further, to the groove's middle. The texture then
    // spans a cell from groove to groove. Above those bits, aSurface.z counts the cells of a strip
    // (a row of boxes along x drawn as one, joined all round), shaded cell by cell.
    vec3 position = aPosition;
    vec2 uv = aUv;
    vec2 faceHalf = 0.5 * vec2(scaleA, scaleB);
    vGroove = vec4(0.0);
    vRepeat = vec2(0.0);
    int joined = int(aSurface.z + 0.5);
    int cells = max(joined / 16, 1);
    joined = joined - 16 * (joined / 16);
    int side = k == 0 ? (aNormal.x > 0.0 ? 1 : 2) : (k == 2 ? (aNormal.z > 0.0 ? 4 : 8) : 0);
    if ((joined & side) != 0) {
        position = 0.5 * aNormal;
    } else if (joined != 0) {
        float r = aSurface.w;
        vec3 size = max(vec3(length(c0), length(c1), length(c2)), vec3(1e-6));
        vec3 minus = vec3((joined & 2) != 0 ? r : 0.0, 0.0, (joined & 8) != 0 ? r : 0.0);
        vec3 plus = vec3((joined & 1) != 0 ? r : 0.0, 0.0, (joined & 4) != 0 ? r : 0.0);
        position += mix(-minus, plus, step(0.0, aPosition)) * step(0.25, abs(aPosition)) / size;
        vec3 count = vec3(float(cells), 1.0, 1.0);
        vec3 pitch = vec3((size.x + 2.0 * r) / count.x, size.y, size.z + 2.0 * r);
        vec3 t = position * size / pitch;
        vec3 up = k == 1 ? vec3(0.0, 0.0, aNormal.y) : vec3(0.0, 1.0, 0.0);
        vec3 right = cross(up, -aNormal);
        uv = vec2(dot(t, right) + 0.5 * dot(count, abs(right)), dot(t, up) + 0.5 * dot(count, abs(up)));
        vGroove = r * vec4(sign(minus[i]), sign(plus[i]), sign(minus[j]), sign(plus[j]));
        if (cells > 1 && i == 0) {
            faceHalf.x = 0.5 * pitch.x - r;
            vRepeat = vec2(pitch.x, 0.5 * count.x * pitch.x);
        }
    }
    vec4 world = aModel * vec4(position, 1.0);
    // The ground's tops (the boxes rounded by shading) take their texture by their place on the
    // board, one cell of the texture per cell of the board: with a texture of several tiles side
    // by side and a scale of one over their count, neighbours show different tiles, and a row
    // drawn as one strip (or any batch of tiles) shows the same as the tiles one by one.
    if (aSurface.y > 0.0 && k == 1) uv = world.xz + 0.5;
    // And each is a slab of its own thickness: its bottom a little higher or lower by its place
    // (the tops stay level, the block rests on them). Only the sides at the board's edges show it.
    if (aSurface.y > 0.0 && position.y < 0.0) {
        vec2 cell = floor(aModel[3].xz + 0.5);
        world.y -= 0.12 * fract(sin(dot(cell, vec2(12.9898, 78.233))) * 43758.5453);
    }
    vUv = uv * aUvScaleOffset.xy + aUvScaleOffset.zw;
    vFacePoint = vec2(position[i] * scaleA, position[j] * scaleB);
    vFaceHalf = faceHalf;
    vShadow = ShadowCoord(world.xyz, normalize(vNormal));
    gl_Position = uViewProjection * world;
}
)";
const char* const kLitMeshVertex = kLitMeshVertexText.c_str();

const std::string kLitMeshFragmentText = std::string(kLighting) + R"(
in vec3 vNormal;
in vec3 vShadow;
in vec2 vUv;
flat in vec4 vColour;
flat in vec2 vSurface;
flat in vec4 vGroove;
flat in vec2 vRepeat;
flat in vec3 vAxisA;
flat in vec3 vAxisB;
in vec2 vFacePoint;
flat in vec2 vFaceHalf;
uniform sampler2D uTexture;
layout(location = 0) out vec4 oColour;
const float kGrooveDarkening = 0.2;
void main() {
    vec4 base = texture(uTexture, vUv) * vColour;
    vec3 n = normalize(vNormal);
    vec2 facePoint = vFacePoint;
    if (vRepeat.x > 0.0) facePoint.x = mod(facePoint.x + vRepeat.y, vRepeat.x) - 0.5 * vRepeat.x;
    if (vSurface.y > 0.0) {
        // Within the bevel's radius of an edge the normal turns towards the neighbouring face
        // as on a quarter circle: s = sin of the turn, 1 at the edge itself.
        vec2 s = clamp(1.0 - (vFaceHalf - abs(facePoint)) / vSurface.y, 0.0, 1.0);
        vec3 side = vAxisA * (facePoint.x < 0.0 ? -s.x : s.x) + vAxisB * (facePoint.y < 0.0 ? -s.y : s.y);
        n = normalize(n * sqrt(max(1.0 - dot(s, s), 0.0)) + side);
    }
    float light = mix(ShadeOf(n, ShadowAt(vShadow)), 1.0, vSurface.x);
    // The groove: the part of the face past its own edge (vGroove), as much of it as the pixel
    // covers, so that the line stays even however thin it is on screen.
    vec2 w = max(fwidth(vFacePoint), vec2(1e-5));
    vec2 lo = facePoint - 0.5 * w;
    vec2 hi = facePoint + 0.5 * w;
    vec2 plusCover = max(min(hi, vFaceHalf + vGroove.yw) - max(lo, vFaceHalf), 0.0);
    vec2 minusCover = max(min(hi, -vFaceHalf) - max(lo, -vFaceHalf - vGroove.xz), 0.0);
    vec2 cover = min((plusCover + minusCover) / w, 1.0);
    light *= 1.0 - kGrooveDarkening * max(cover.x, cover.y);
    oColour = vec4(base.rgb * light, base.a);
}
)";
const char* const kLitMeshFragment = kLitMeshFragmentText.c_str();
const std::string kLitMeshFragmentMovingBoxText = "#define MOVING_BOX\n" + kLitMeshFragmentText;
const char* const kLitMeshFragmentMovingBox = kLitMeshFragmentMovingBoxText.c_str();

const std::string kWaterVertexText = std::string(kShadowCoord) + R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uViewProjection;
uniform mat4 uModel;
out vec3 vWorld;
out vec3 vShadow;
out vec2 vUv;
// The surface's frame (up, and two directions along it that the bump maps tilt towards): one
// plane, so the same at every vertex and not interpolated.
flat out vec3 vUp;
flat out vec3 vSide;
flat out vec3 vAhead;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vShadow = ShadowCoord(world.xyz, vec3(0.0));
    vUp = normalize(transpose(inverse(mat3(uModel))) * aNormal);
    vSide = normalize(abs(vUp.y) < 0.99 ? cross(vUp, vec3(0.0, 1.0, 0.0)) : vec3(1.0, 0.0, 0.0));
    vAhead = cross(vSide, vUp);
    vUv = aUv;
    gl_Position = uViewProjection * world;
}
)";
const char* const kWaterVertex = kWaterVertexText.c_str();

// Five texture slots, each with its own scale and offset (xy scale, zw offset): two colour layers
// and two bump maps whose sum tilts the normal and shifts the colour lookups; the distortion
// map's slot (the fifth) is bound but not read, which saves one lookup per pixel.
// Missing textures are bound to neutral 1x1 ones (white colour, flat normal, no distortion).
const std::string kWaterFragmentText = std::string(kLighting) + R"(
in vec3 vWorld;
in vec3 vShadow;
in vec2 vUv;
flat in vec3 vUp;
flat in vec3 vSide;
flat in vec3 vAhead;
uniform sampler2D uTexture1;
uniform sampler2D uTexture2;
uniform sampler2D uBumpMap1;
uniform sampler2D uBumpMap2;
uniform vec4 uScaleOffset[5];
uniform vec4 uColour;
uniform vec3 uCameraPosition;
layout(location = 0) out vec4 oColour;
vec2 At(int i) { return vUv * uScaleOffset[i].xy + uScaleOffset[i].zw; }
void main() {
    // The two bump maps both tilt the normal and shift the colour lookups, so the distortion
    // map's slot needs no lookup of its own (four texture reads, and the shadow's one).
    vec2 tilt = (texture(uBumpMap1, At(2)).rg - 0.5) + (texture(uBumpMap2, At(3)).rg - 0.5);
    vec2 shift = tilt * 0.05;
    vec4 layer1 = texture(uTexture1, At(0) + shift);
    vec4 layer2 = texture(uTexture2, At(1) + shift);
    vec3 n = normalize(vUp + 0.6 * (tilt.x * vSide + tilt.y * vAhead));
    // One bilinear comparison is soft enough on the water, which moves under it anyway.
    float shadow = ShadowAt(vShadow);
    vec3 toEye = normalize(uCameraPosition - vWorld);
    float glint = pow(max(dot(n, normalize(uLightTowards + toEye)), 0.0), 48.0) * 0.35 * shadow;
    vec4 base = 0.5 * (layer1 + layer2) * uColour;
    oColour = vec4(base.rgb * ShadeOf(n, mix(0.35, 1.0, shadow)) + vec3(glint), base.a);
}
)";
const char* const kWaterFragment = kWaterFragmentText.c_str();
const std::string kWaterFragmentMovingBoxText = "#define MOVING_BOX\n" + kWaterFragmentText;
const char* const kWaterFragmentMovingBox = kWaterFragmentMovingBoxText.c_str();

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

}  // namespace platform::gl
