#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Math.h"

namespace engine {

class LoadContext;

// Keyframed local positions and rotations of named bones (child transforms of the animated
// object, named by name or by a "Child/Grandchild" path). Between keys positions are
// interpolated linearly and rotations spherically; before the first key and after the last the
// nearest key holds.
//
// JSON: {"length": 1.0, "loop": true, "tracks": [{"bone": "Hips/Spine",
//        "position": [{"time": 0, "value": [0, 1, 0]}, ...],
//        "rotation": [{"time": 0, "value": [0, 90, 0]}, ...]}]}      (rotations in Euler degrees)
// "length" defaults to the time of the last key; a file of its own holds {"clip": {...}}.
class AnimationClip {
public:
    struct PositionKey {
        float time;
        Vector3 value;
    };
    struct RotationKey {
        float time;
        Quaternion value;
    };
    struct Track {
        std::string bone;
        std::vector<PositionKey> positions;
        std::vector<RotationKey> rotations;
    };

    std::string name;
    float length = 0.0f;
    bool loop = false;
    std::vector<Track> tracks;

    // Throws LoadError naming the file and JSON path.
    [[nodiscard]] static AnimationClip FromJson(std::string name, const nlohmann::json& json, LoadContext& context);

    // The length that normalised time is measured in: one second for a clip without length.
    [[nodiscard]] float cycleLength() const { return length > 0.0f ? length : 1.0f; }
    // Where `time` seconds of playback fall in the clip: wrapped when it loops, held at its end
    // when it does not.
    [[nodiscard]] float ClipTime(double time) const;

    [[nodiscard]] static Vector3 Sample(const std::vector<PositionKey>& keys, float time);
    [[nodiscard]] static Quaternion Sample(const std::vector<RotationKey>& keys, float time);
};

} // namespace engine
