// GlBoxStrips: sort the candidates so that a row's boxes come together in order along it, then
// merge runs of neighbours one pitch apart. Only exact likeness merges (the same texture, colour,
// surface and the same turn and size); the row test allows for rounding in the places.
#include "platform/gl/GlBoxStrips.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <tuple>

#include <glm/geometric.hpp>

namespace platform::gl {
namespace {

constexpr float kJoinedAllRound = 15.0f;  // the four BoxSide bits
constexpr float kCellsStep = 16.0f;       // the cell count sits above them

// The same draw but for the box's place: an exact comparison of everything else.
bool Alike(const MeshDraw& a, const MeshDraw& b) {
    const MeshInstance& p = a.instance;
    const MeshInstance& q = b.instance;
    return a.texture == b.texture && a.queue == b.queue && p.colour == q.colour &&
           p.uvScaleOffset == q.uvScaleOffset && p.surface == q.surface && p.model[0] == q.model[0] &&
           p.model[1] == q.model[1] && p.model[2] == q.model[2];
}

// Every number the merge compares or sorts by is finite (a NaN would break the sort's order).
bool Finite(const MeshDraw& d) {
    const MeshInstance& m = d.instance;
    float sum = 0.0f;
    for (int c = 0; c < 4; ++c) sum += m.model[c].x + m.model[c].y + m.model[c].z + m.model[c].w;
    for (const glm::vec4& v : {m.colour, m.uvScaleOffset, m.surface}) sum += v.x + v.y + v.z + v.w;
    return std::isfinite(sum);
}

// A strict order that brings alike boxes of one row together, in order along the row.
bool Before(const MeshDraw& a, const glm::vec3& acrossA, float alongA, const MeshDraw& b,
            const glm::vec3& acrossB, float alongB) {
    const auto key = [](const MeshDraw& d) {
        return std::make_tuple(d.texture, d.queue, d.instance.surface.w, d.instance.colour.r,
                               d.instance.colour.g, d.instance.colour.b, d.instance.colour.a,
                               d.instance.model[0].x, d.instance.model[0].y, d.instance.model[0].z,
                               d.instance.model[2].x, d.instance.model[2].y, d.instance.model[2].z);
    };
    const auto ka = key(a), kb = key(b);
    if (ka != kb) return ka < kb;
    const glm::vec3 &sa = acrossA, &sb = acrossB;
    if (sa.y != sb.y) return sa.y < sb.y;
    if (sa.z != sb.z) return sa.z < sb.z;
    if (sa.x != sb.x) return sa.x < sb.x;
    return alongA < alongB;
}

}  // namespace

int GlBoxStrips::Merge(std::vector<MeshDraw>& items, std::vector<glm::vec3>& centres, const GlMesh* caps) {
    candidates_.clear();
    for (std::size_t i = 0; i < items.size(); ++i) {
        const MeshDraw& d = items[i];
        if (d.mesh != caps || d.transparent || d.instance.surface.z != kJoinedAllRound || !Finite(d))
            continue;
        const glm::vec3 x(d.instance.model[0]);
        const float size = glm::length(x);
        if (!(size > 0.0f) || !std::isfinite(size)) continue;
        const glm::vec3 middle(d.instance.model[3]);
        const float along = glm::dot(middle, x / size);
        candidates_.push_back({i, along, middle - x / size * along});
    }
    if (candidates_.size() < 2) {
        kept_ = false;
        return 0;
    }
    if (SameAsKept(items)) {
        int merged = 0;
        for (std::size_t k = 0; k < candidates_.size(); ++k) {
            if (!keptMerged_[k]) continue;
            items[candidates_[k].item].mesh = nullptr;
            ++merged;
        }
        merged -= static_cast<int>(strips_.size());
        return Replace(items, centres, merged);
    }
    Keep(items);
    std::sort(candidates_.begin(), candidates_.end(), [&](const Candidate& a, const Candidate& b) {
        return Before(items[a.item], a.across, a.along, items[b.item], b.across, b.along);
    });

    strips_.clear();
    stripCentres_.clear();
    int merged = 0;
    std::size_t start = 0;
    for (std::size_t i = 1; i <= candidates_.size(); ++i) {
        const MeshDraw& first = items[candidates_[start].item];
        const float size = glm::length(glm::vec3(first.instance.model[0]));
        const float reach = first.instance.surface.w;
        const float pitch = size + 2.0f * reach;
        if (i < candidates_.size()) {
            const Candidate& previous = candidates_[i - 1];
            const Candidate& next = candidates_[i];
            const MeshDraw& d = items[next.item];
            const float tolerance = 1e-3f * pitch;
            if (Alike(d, first) && std::abs(next.along - previous.along - pitch) < tolerance &&
                glm::length(next.across - previous.across) < tolerance)
                continue;
        }
        const std::size_t count = i - start;
        if (count >= 2) {
            const MeshDraw& last = items[candidates_[i - 1].item];
            MeshDraw strip = first;
            const glm::vec3 axis = glm::vec3(first.instance.model[0]) / size;
            const float length = candidates_[i - 1].along - candidates_[start].along + size;
            strip.instance.model[0] = glm::vec4(axis * length, 0.0f);
            strip.instance.model[3] = 0.5f * (first.instance.model[3] + last.instance.model[3]);
            strip.instance.surface.z = kJoinedAllRound + kCellsStep * float(count);
            strips_.push_back(strip);
            stripCentres_.push_back(glm::vec3(strip.instance.model[3]));
            for (std::size_t k = start; k < i; ++k) items[candidates_[k].item].mesh = nullptr;
            merged += int(count) - 1;
        }
        start = i;
    }
    for (std::size_t k = 0; k < keptItems_.size(); ++k)
        keptMerged_[k] = items[keptItems_[k]].mesh == nullptr ? 1 : 0;
    return Replace(items, centres, merged);
}

int GlBoxStrips::Replace(std::vector<MeshDraw>& items, std::vector<glm::vec3>& centres, int merged) {
    if (merged == 0) return 0;
    // Drop the merged boxes, keeping the order of the rest, and put the strips after them.
    std::size_t kept = 0;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (items[i].mesh == nullptr) continue;
        items[kept] = items[i];
        centres[kept] = centres[i];
        ++kept;
    }
    items.resize(kept);
    centres.resize(kept);
    items.insert(items.end(), strips_.begin(), strips_.end());
    centres.insert(centres.end(), stripCentres_.begin(), stripCentres_.end());
    return merged;
}

bool GlBoxStrips::SameAsKept(const std::vector<MeshDraw>& items) const {
    if (!kept_ || keptInputs_.size() != candidates_.size()) return false;
    for (std::size_t k = 0; k < candidates_.size(); ++k) {
        const MeshDraw& now = items[candidates_[k].item];
        const MeshDraw& then = keptInputs_[k];
        if (now.mesh != then.mesh || now.texture != then.texture || now.queue != then.queue ||
            std::memcmp(&now.instance, &then.instance, sizeof(MeshInstance)) != 0)
            return false;
    }
    return true;
}

void GlBoxStrips::Keep(const std::vector<MeshDraw>& items) {
    keptInputs_.clear();
    keptItems_.clear();
    for (const Candidate& c : candidates_) {
        keptInputs_.push_back(items[c.item]);
        keptItems_.push_back(c.item);
    }
    keptMerged_.assign(candidates_.size(), 0);
    kept_ = true;
}

}  // namespace platform::gl
