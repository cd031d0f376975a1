// AudioClip: a sound by resource name (Assets/Resources path, no extension, e.g. "Sound/roll1")
// with its length in seconds. A plain value that sources copy; the backend loads the samples
// by name. Relies on nothing; decodes nothing.
#pragma once

#include <string>

namespace platform {

struct AudioClip {
    std::string name;     // empty: no clip
    float length = 0.0f;  // seconds; a source stops counting a one-shot as playing after this

    bool valid() const { return !name.empty(); }
    bool operator==(const AudioClip&) const = default;
};

}  // namespace platform
