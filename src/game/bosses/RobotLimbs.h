#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/scene/Behaviour.h"

namespace engine {
class GameObject;
}

namespace game {

// One arm or leg of the robot: its three segments, from the body outwards.
struct Limb {
    std::vector<engine::Ref<engine::GameObject>> limbs;
};

// The robot's body parts, the same on the robot and on its breakable copy, so that the copy can
// take over the robot's pose piece by piece.
class RobotLimbs : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> head;
    engine::Ref<engine::GameObject> hips;
    Limb rightArm;
    Limb leftArm;
    Limb rightLeg;
    Limb leftLeg;
};

// Hands the robot's pose over to its breakable copy.
class RobotLimbsSwitcher {
public:
    // Copies the pose, hides the origin's limbs and shows the destination's.
    static void SwitchToPieces(RobotLimbs& origin, RobotLimbs& destination);
    // The world position and rotation of the head, the hips and every segment, in the order
    // left arm, right arm, left leg, right leg. A part missing on either side is skipped.
    static void CopyPose(const RobotLimbs& origin, RobotLimbs& destination);
};

} // namespace game
