#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/animation/AnimationClip.h"
#include "engine/data/EnumNames.h"

namespace engine {

enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class AnimatorConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

// A state machine asset for Animators: parameters, layers of states that play clips, and
// transitions between them. Shared by every Animator that names its file and never changed.
//
// File (under content/, e.g. animators/Enemy.json):
//   {"controller": "Enemy",
//    "parameters": [{"name": "MotionValue", "type": "Float", "default": 0},
//                   {"name": "Attack", "type": "Trigger"}, ...],          // Float Int Bool Trigger
//    "clips": {"Idle": {clip}, "Run": "animators/clips/Run.json"},         // inline, or a clip file
//    "layers": [{"name": "Base", "weight": 1, "ikPass": true, "defaultState": "Idle",
//                "states": [{"name": "Idle", "clip": "Idle", "speed": 1}, ...],
//                "transitions": [{"from": "Idle", "to": "Run",              // "from": "*" = any state
//                                 "conditions": [{"parameter": "MotionValue", "mode": "Greater", "threshold": 0.5}],
//                                 "hasExitTime": false, "exitTime": 1, "duration": 0.25,
//                                 "offset": 0, "canTransitionToSelf": false}]}]}
// Condition modes: If / IfNot (bools and triggers), Greater / Less (numbers), Equals / NotEqual
// (ints). Durations are seconds; exit times and offsets are normalised times of the state.
//
// A file that is not of this shape does not load. Parts that name what is not there (a state,
// a parameter or a clip) are left out and listed in `problems`; the rest works.
class AnimatorController {
public:
    struct Parameter {
        std::string name;
        int id = 0;
        AnimatorParameterType type = AnimatorParameterType::Float;
        float defaultValue = 0.0f; // bools and ints too
    };
    struct Condition {
        int parameter = 0; // index into parameters
        AnimatorConditionMode mode = AnimatorConditionMode::If;
        float threshold = 0.0f;
    };
    struct Transition {
        int from = kAnyState; // index into the layer's states
        int to = 0;
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 1.0f;
        float duration = 0.0f;
        float offset = 0.0f;
        bool canTransitionToSelf = false;
    };
    struct State {
        std::string name;
        int nameHash = 0;
        int fullPathHash = 0; // of "Layer.State"
        int clip = -1;        // index into clips; -1 poses nothing
        float speed = 1.0f;
    };
    struct Layer {
        std::string name;
        float weight = 1.0f;
        bool ikPass = false;
        int defaultState = -1;
        std::vector<State> states;
        std::vector<Transition> transitions;

        [[nodiscard]] int FindState(int nameHash) const;
    };
    static constexpr int kAnyState = -1;

    std::string name;
    std::string file;
    std::vector<Parameter> parameters;
    std::vector<Layer> layers;
    std::vector<AnimationClip> clips;
    std::vector<std::string> problems;

    // Read once per run; null with an error naming the file when it cannot be used at all.
    [[nodiscard]] static std::shared_ptr<const AnimatorController> Load(std::string_view contentPath);
    // Throws LoadError when the document is not a controller.
    [[nodiscard]] static std::shared_ptr<const AnimatorController> FromJson(const nlohmann::json& document, const std::string& fileLabel);

    [[nodiscard]] int FindParameter(int id) const;
    [[nodiscard]] const AnimationClip* ClipOf(const State& state) const { return state.clip >= 0 ? &clips[static_cast<std::size_t>(state.clip)] : nullptr; }
};

} // namespace engine

ENGINE_ENUM_NAMES(engine::AnimatorParameterType, {{engine::AnimatorParameterType::Float, "Float"},
                                                  {engine::AnimatorParameterType::Int, "Int"},
                                                  {engine::AnimatorParameterType::Bool, "Bool"},
                                                  {engine::AnimatorParameterType::Trigger, "Trigger"}});
ENGINE_ENUM_NAMES(engine::AnimatorConditionMode, {{engine::AnimatorConditionMode::If, "If"},
                                                  {engine::AnimatorConditionMode::IfNot, "IfNot"},
                                                  {engine::AnimatorConditionMode::Greater, "Greater"},
                                                  {engine::AnimatorConditionMode::Less, "Less"},
                                                  {engine::AnimatorConditionMode::Equals, "Equals"},
                                                  {engine::AnimatorConditionMode::NotEqual, "NotEqual"}});
