// Boxes joined to neighbours on all four sides (the ground's inner tiles) that stand in a row
// along their x axis are drawn as one long box, a strip: what a software rasteriser pays for is
// each triangle it sets up, not the pixels, and a strip of n tiles costs what one tile does. The
// strip's shading repeats per cell (surface z: the cell count above the joined bits, see the lit
// shaders), so it looks as the tiles one by one.
#pragma once

#include <cstddef>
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
    std::vector<Candidate> candidates_;  // kept for their capacity
    std::vector<MeshDraw> strips_;
    std::vector<glm::vec3> stripCentres_;
};

}  // namespace platform::gl
