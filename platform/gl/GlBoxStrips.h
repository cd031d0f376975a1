// Boxes joined to neighbours on all four sides (the ground's inner tiles) that stand in a row
// along their x axis are drawn as one long box, a strip: what a software rasteriser pays for is
// each triangle it sets up, not the pixels, and a strip of n tiles costs what one tile does. The
// strip's shading repeats per cell (surface z: the cell count above the joined bits, see the lit
// shaders), so it looks as the tiles one by one. The merge is kept from frame to frame while its
// boxes stay as they were (the ground never moves), so a steady frame pays a comparison, not a sort.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/gl/GlMeshPipeline.h"

namespace platform::gl {

class GlBoxStrips {
public:
    // Replaces, in `items` (and their `centres`, kept in step), each row of two or more opaque
    // draws of `caps` that are alike but for their place along the row, one pitch apart, by one
    // draw of the strip. The other draws keep their order; the strips come after them.
    // Returns the number of draws merged away.
    int Merge(std::vector<MeshDraw>& items, std::vector<glm::vec3>& centres, const GlMesh* caps);

private:
    struct Candidate {
        std::size_t item;
        float along;       // the place along the box's x axis, scene units
        glm::vec3 across;  // the box's middle off the line along that axis through the origin
    };
    // Whether this frame's candidates are the last merge's, in the same order and alike in every
    // number: the ground does not move, so most frames reuse the last merge instead of sorting.
    bool SameAsKept(const std::vector<MeshDraw>& items) const;
    // Drops the merged boxes (mesh null) from `items`, keeping the order of the rest, and puts
    // the strips after them; returns `merged`.
    int Replace(std::vector<MeshDraw>& items, std::vector<glm::vec3>& centres, int merged);
    void Keep(const std::vector<MeshDraw>& items);

    std::vector<Candidate> candidates_;  // kept for their capacity
    std::vector<MeshDraw> strips_;
    std::vector<glm::vec3> stripCentres_;
    // The last merge: its candidates as they came (item order), whether each was merged into a
    // strip, and the strips (strips_, stripCentres_).
    std::vector<MeshDraw> keptInputs_;
    std::vector<std::size_t> keptItems_;  // this frame's item of each, while merging
    std::vector<std::uint8_t> keptMerged_;
    bool kept_ = false;
};

}  // namespace platform::gl
