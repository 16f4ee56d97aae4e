/*
 * Gives code a fixed vocabulary for humanoid bones and limb goals, with the text name of each
 * value. The numeric values matter as well as the names: the Animator indexes its goals by
 * AvatarIKGoal and keeps one report bit per HumanBodyBones value. Both enums therefore have to run
 * from 0 without gaps, and a new value needs its entry in the name table too.
 */
#pragma once

#include "engine/data/EnumNames.h"

namespace engine {

// The bones of a humanoid model that code asks for by role; a model names its own bones for
// them in its Animator's bone map.
enum class HumanBodyBones {
    Hips,
    Spine,
    Chest,
    Neck,
    Head,
    LeftEye,
    RightEye,
    LeftUpperArm,
    LeftLowerArm,
    LeftHand,
    RightUpperArm,
    RightLowerArm,
    RightHand,
    LeftUpperLeg,
    LeftLowerLeg,
    LeftFoot,
    RightUpperLeg,
    RightLowerLeg,
    RightFoot,
};
// Taken from the last enumerator, 18 + 1 = 19, so a bone added after RightFoot would not be
// counted unless this line changes with it.
inline constexpr int kHumanBodyBoneCount = static_cast<int>(HumanBodyBones::RightFoot) + 1;

// The ends of the four limbs that inverse kinematics can pull towards a goal.
enum class AvatarIKGoal { LeftFoot, RightFoot, LeftHand, RightHand };
// Written by hand, so it has to follow the enum. SolveIK casts 0 up to this count back to goals,
// which solves the feet before the hands, and a new goal also needs a case in LimbOf.
inline constexpr int kAvatarIKGoalCount = 4;

} // namespace engine

// These names appear in the Animator's missing-bone error through EnumName.
ENGINE_ENUM_NAMES(engine::HumanBodyBones, {{engine::HumanBodyBones::Hips, "Hips"},
                                           {engine::HumanBodyBones::Spine, "Spine"},
                                           {engine::HumanBodyBones::Chest, "Chest"},
                                           {engine::HumanBodyBones::Neck, "Neck"},
                                           {engine::HumanBodyBones::Head, "Head"},
                                           {engine::HumanBodyBones::LeftEye, "LeftEye"},
                                           {engine::HumanBodyBones::RightEye, "RightEye"},
                                           {engine::HumanBodyBones::LeftUpperArm, "LeftUpperArm"},
                                           {engine::HumanBodyBones::LeftLowerArm, "LeftLowerArm"},
                                           {engine::HumanBodyBones::LeftHand, "LeftHand"},
                                           {engine::HumanBodyBones::RightUpperArm, "RightUpperArm"},
                                           {engine::HumanBodyBones::RightLowerArm, "RightLowerArm"},
                                           {engine::HumanBodyBones::RightHand, "RightHand"},
                                           {engine::HumanBodyBones::LeftUpperLeg, "LeftUpperLeg"},
                                           {engine::HumanBodyBones::LeftLowerLeg, "LeftLowerLeg"},
                                           {engine::HumanBodyBones::LeftFoot, "LeftFoot"},
                                           {engine::HumanBodyBones::RightUpperLeg, "RightUpperLeg"},
                                           {engine::HumanBodyBones::RightLowerLeg, "RightLowerLeg"},
                                           {engine::HumanBodyBones::RightFoot, "RightFoot"}});

ENGINE_ENUM_NAMES(engine::AvatarIKGoal, {{engine::AvatarIKGoal::LeftFoot, "LeftFoot"},
                                         {engine::AvatarIKGoal::RightFoot, "RightFoot"},
                                         {engine::AvatarIKGoal::LeftHand, "LeftHand"},
                                         {engine::AvatarIKGoal::RightHand, "RightHand"}});
