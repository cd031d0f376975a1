// Ray and swept-sphere casts against one box (a parallelepiped in scene space).
// The sweep tests the boundary pieces of the box's Minkowski sum with the sphere: the six faces
// pushed out by the radius, twelve edge cylinders and eight corner spheres. Every piece lies
// inside the sum and together they cover its boundary, so the nearest piece hit is the first
// contact, exact for any basis.
#include "platform/physics/BoxCast.h"

#include <array>
#include <cmath>
#include <limits>

namespace platform {
namespace {

// Answers nearest-point, ray and swept-sphere queries on one box. A BoxGeometry is built only
// after IsValid has accepted the basis, because the inverse and the normals need three independent
// axes. Inside and slab tests map points through the inverse into the box's own axes, while faces,
// edges and corners are handled in scene space with the half-edge vectors. The sweep first settles
// a start overlap, then keeps the smallest distance among its candidates. No state outlives a
// call, and distances come out in scene units because ray directions have unit length.
constexpr float kInf = std::numeric_limits<float>::infinity();
// Slack for "on the face" tests, in face coordinates (1 = the face's edge).
constexpr float kFaceSlack = 1e-5f;

// Scene-space pieces of one box, computed once per cast.
struct BoxGeometry {
    glm::vec3 centre;
    std::array<glm::vec3, 3> half;    // half-edge vectors: basis column i times halfSize i
    std::array<glm::vec3, 3> normal;  // unit outward normal of the + face of axis i
    glm::mat3 inverse;                // scene offset from the centre -> local axis units
    glm::vec3 halfSize;
};

BoxGeometry MakeGeometry(const BoxShape& box) {
    BoxGeometry g;
    g.centre = box.centre;
    g.halfSize = glm::abs(box.halfSize);
    g.inverse = glm::inverse(box.basis);
    for (int i = 0; i < 3; ++i) {
        g.half[i] = box.basis[i] * g.halfSize[i];
        // The cross product of the other two axes stays perpendicular to the face under shear,
        // where the axis itself does not. Its sign follows the handedness of the basis: with x
        // mirrored to (-1,0,0), y cross z gives (1,0,0), so the dot test flips it to point
        // outward.
        const glm::vec3 n = glm::cross(box.basis[(i + 1) % 3], box.basis[(i + 2) % 3]);
        const glm::vec3 unit = glm::normalize(n);
        g.normal[i] = glm::dot(unit, box.basis[i]) < 0.0f ? -unit : unit;
    }
    return g;
}

// The boundary counts as inside. Comparing in local axis units keeps the test correct for sheared
// and scaled boxes.
bool InsideBox(const glm::vec3& p, const BoxGeometry& g) {
    const glm::vec3 u = g.inverse * (p - g.centre);
    return std::abs(u.x) <= g.halfSize.x && std::abs(u.y) <= g.halfSize.y && std::abs(u.z) <= g.halfSize.z;
}

// Coordinates (alpha, beta) of w in the parallelogram spanned by a and b; nullopt when flat.
std::optional<glm::vec2> FaceCoordinates(const glm::vec3& w, const glm::vec3& a, const glm::vec3& b) {
    const float aa = glm::dot(a, a), ab = glm::dot(a, b), bb = glm::dot(b, b);
    // Gram determinant, equal to aa * bb * sin² of the angle between a and b. The limit below is
    // therefore relative: it rejects near-parallel sides whatever the size of the face.
    const float det = aa * bb - ab * ab;
    if (det <= 1e-12f * aa * bb || aa == 0.0f || bb == 0.0f) return std::nullopt;
    const float wa = glm::dot(w, a), wb = glm::dot(w, b);
    return glm::vec2((wa * bb - wb * ab) / det, (wb * aa - wa * ab) / det);
}

// The spans passed in are half-edges measured from the face's centre, so the edges lie at -1 and
// 1.
bool WithinFace(const glm::vec2& coords) {
    return std::abs(coords.x) <= 1.0f + kFaceSlack && std::abs(coords.y) <= 1.0f + kFaceSlack;
}

glm::vec3 ClosestOnSegment(const glm::vec3& p, const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 ab = b - a;
    const float len2 = glm::dot(ab, ab);
    // A box with a zero half size has edges of no length; returning here avoids 0 / 0.
    if (len2 == 0.0f) return a;
    const float s = glm::clamp(glm::dot(p - a, ab) / len2, 0.0f, 1.0f);
    return a + ab * s;
}

// Visits the twelve edges: for each axis i, the four sign pairs of the other two axes give the
// midpoints of the edges parallel to it.
template <typename Visit>
void ForEachEdge(const BoxGeometry& g, Visit&& visit) {
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        for (float sj : {-1.0f, 1.0f}) {
            for (float sk : {-1.0f, 1.0f}) {
                const glm::vec3 mid = g.centre + g.half[j] * sj + g.half[k] * sk;
                visit(mid - g.half[i], mid + g.half[i]);
            }
        }
    }
}

glm::vec3 ClosestPoint(const glm::vec3& p, const BoxGeometry& g) {
    if (InsideBox(p, g)) return p;
    glm::vec3 best = g.centre;
    float bestDist2 = kInf;
    auto consider = [&](const glm::vec3& q) {
        const float d2 = glm::dot(p - q, p - q);
        if (d2 < bestDist2) {
            bestDist2 = d2;
            best = q;
        }
    };
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        for (float s : {-1.0f, 1.0f}) {
            const glm::vec3 n = g.normal[i] * s;
            const glm::vec3 faceCentre = g.centre + g.half[i] * s;
            const float signedDist = glm::dot(p - faceCentre, n);
            // p is behind this face's plane, so the nearest point of the convex box is found on
            // another piece.
            if (signedDist < 0.0f) continue;
            const glm::vec3 q = p - n * signedDist;
            const auto coords = FaceCoordinates(q - faceCentre, g.half[j], g.half[k]);
            if (coords && WithinFace(*coords)) consider(q);
        }
    }
    // Clamping to the segment ends covers the corners too, so they need no pass of their own.
    // Edges also supply the answer where a flat box has faces without area.
    ForEachEdge(g, [&](const glm::vec3& a, const glm::vec3& b) { consider(ClosestOnSegment(p, a, b)); });
    return best;
}

// An exact comparison is enough, since Ray's constructor leaves a direction either normalised or
// exactly zero.
bool IsZero(const glm::vec3& v) {
    return v.x == 0.0f && v.y == 0.0f && v.z == 0.0f;
}

}  // namespace

bool BoxShape::IsValid() const {
    const float l0 = glm::length(basis[0]), l1 = glm::length(basis[1]), l2 = glm::length(basis[2]);
    // Written as a negated test so that a NaN length is rejected as well.
    if (!(l0 > 0.0f && l1 > 0.0f && l2 > 0.0f)) return false;
    const float det = glm::determinant(basis);
    // Scaling the limit by the axis lengths measures flatness, not size: three perpendicular axes
    // of length 0.001 give 1e-9 against a limit of 1e-15 and pass. A zero halfSize is not checked
    // here, so flat patches stay valid.
    return std::isfinite(det) && std::abs(det) > 1e-6f * l0 * l1 * l2;
}

glm::vec3 ClosestPointOnBox(const glm::vec3& p, const BoxShape& box) {
    if (!box.IsValid()) return box.centre;
    return ClosestPoint(p, MakeGeometry(box));
}

std::optional<CastHit> RaycastBox(const Ray& ray, const BoxShape& box) {
    if (IsZero(ray.direction) || !box.IsValid()) return std::nullopt;
    const BoxGeometry g = MakeGeometry(box);
    const glm::vec3 u0 = g.inverse * (ray.origin - g.centre);
    // Left unnormalised on purpose of the parameter: t then means the same distance on the local
    // and the scene ray. For a unit cube at the origin and a ray from (0,0,-5) along +z, the z
    // slab gives 4.5 and 5.5, so the hit is at 4.5 with normal -z.
    const glm::vec3 du = g.inverse * ray.direction;

    float tEnter = -kInf, tExit = kInf;
    int enterAxis = -1;
    float enterSign = 0.0f;
    bool inside = true;
    for (int i = 0; i < 3; ++i) {
        const float h = g.halfSize[i];
        if (std::abs(u0[i]) > h) inside = false;
        if (std::abs(du[i]) < 1e-12f) {
            if (std::abs(u0[i]) > h) return std::nullopt;  // parallel and outside this slab
            continue;
        }
        const float tMinus = (-h - u0[i]) / du[i];
        const float tPlus = (h - u0[i]) / du[i];
        const float tNear = std::min(tMinus, tPlus), tFar = std::max(tMinus, tPlus);
        if (tNear > tEnter) {
            tEnter = tNear;
            enterAxis = i;
            // Moving up an axis enters through its minus face, moving down through its plus face.
            enterSign = du[i] > 0.0f ? -1.0f : 1.0f;
        }
        tExit = std::min(tExit, tFar);
        // The ray leaves one slab before it enters another, so it misses the box.
        if (tEnter > tExit) return std::nullopt;
    }
    if (inside || enterAxis < 0 || tExit < 0.0f || tEnter < 0.0f) return std::nullopt;
    CastHit hit;
    hit.distance = tEnter;
    hit.point = ray.GetPoint(tEnter);
    hit.normal = g.normal[enterAxis] * enterSign;
    return hit;
}

std::optional<CastHit> SphereCastBox(const Ray& ray, float radius, const BoxShape& box) {
    if (!(radius > 0.0f)) return RaycastBox(ray, box);
    if (IsZero(ray.direction) || !box.IsValid()) return std::nullopt;
    const BoxGeometry g = MakeGeometry(box);
    const glm::vec3& o = ray.origin;
    const glm::vec3& d = ray.direction;

    // Overlap must be settled first: the passes below look for the moment of first touch, which
    // for an overlapping sphere lies behind the start.
    const glm::vec3 nearest = ClosestPoint(o, g);
    if (glm::dot(o - nearest, o - nearest) <= radius * radius) {
        return CastHit{0.0f, nearest, -d};
    }

    CastHit best;
    best.distance = kInf;
    auto consider = [&](float t, const glm::vec3& contact) {
        // Drops touches behind the start; on a tie the piece tested earlier stays, in the order
        // faces, edges, corners.
        if (t < 0.0f || t >= best.distance) return;
        best.distance = t;
        best.point = contact;
        best.normal = glm::normalize(ray.GetPoint(t) - contact);
    };

    // Faces pushed out by the radius.
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3, k = (i + 2) % 3;
        for (float s : {-1.0f, 1.0f}) {
            const glm::vec3 n = g.normal[i] * s;
            const float approach = glm::dot(d, n);
            if (approach >= 0.0f) continue;
            const glm::vec3 faceCentre = g.centre + g.half[i] * s;
            // For a face at z = -0.5 facing -z, radius 1 and a start at z = -5 moving along +z,
            // this is -3.5 / -1 = 3.5; the contact is then at -5 + 3.5 + 1 = -0.5.
            const float t = glm::dot(faceCentre + n * radius - o, n) / approach;
            if (t < 0.0f) continue;
            const glm::vec3 contact = ray.GetPoint(t) - n * radius;
            const auto coords = FaceCoordinates(contact - faceCentre, g.half[j], g.half[k]);
            if (coords && WithinFace(*coords)) consider(t, contact);
        }
    }

    // Edge cylinders (their ends are the corner spheres below).
    ForEachEdge(g, [&](const glm::vec3& p0, const glm::vec3& p1) {
        const glm::vec3 axis = p1 - p0;
        const float dd = glm::dot(axis, axis);
        if (dd == 0.0f) return;
        const glm::vec3 m = o - p0;
        const float md = glm::dot(m, axis), nd = glm::dot(d, axis), mn = glm::dot(m, d);
        // Quadratic a t² + 2 b t + c = 0 for the centre being one radius from the edge's infinite
        // line, multiplied by dd to avoid divisions. It relies on d having unit length.
        const float a = dd - nd * nd;
        if (a <= 1e-9f * dd) return;  // sweeping along the edge: faces and corners meet it first
        const float b = dd * mn - nd * md;
        const float c = dd * (glm::dot(m, m) - radius * radius) - md * md;
        const float disc = b * b - a * c;
        if (disc < 0.0f) return;
        // The smaller root is the first touch; the larger one is where the sphere leaves the
        // cylinder.
        const float t = (-b - std::sqrt(disc)) / a;
        const float along = (md + t * nd) / dd;
        if (along < 0.0f || along > 1.0f) return;
        consider(t, p0 + axis * along);
    });

    // Corner spheres.
    for (float sx : {-1.0f, 1.0f}) {
        for (float sy : {-1.0f, 1.0f}) {
            for (float sz : {-1.0f, 1.0f}) {
                const glm::vec3 v = g.centre + g.half[0] * sx + g.half[1] * sy + g.half[2] * sz;
                const glm::vec3 m = o - v;
                const float b = glm::dot(m, d);
                const float c = glm::dot(m, m) - radius * radius;
                // Same quadratic for a point, with a = 1 because d is a unit vector.
                const float disc = b * b - c;
                if (disc < 0.0f) continue;
                consider(-b - std::sqrt(disc), v);
            }
        }
    }

    if (best.distance == kInf) return std::nullopt;
    return best;
}

}  // namespace platform
