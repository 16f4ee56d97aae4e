/*
 * Turns a controller's JSON into an AnimatorController whose cross-references are already resolved
 * to indices, and keeps loaded ones for reuse. Load looks in the cache, then goes through
 * FromJson, which runs one ControllerReader over the document. Parameters and clips are read
 * before layers, and within a layer states come before transitions, because each later part looks
 * up names in the earlier ones. Faults of shape abort by exception, while names that resolve to
 * nothing are collected in the controller's problem list and reading goes on. Two validators,
 * registered during static initialization, put the same parsing to work as a content check.
 */
#include "engine/animation/AnimatorController.h"

#include <algorithm>
#include <map>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/data/Content.h"
#include "engine/data/FieldTraits.h"
#include "engine/data/JsonText.h"
#include "engine/data/LoadContext.h"

namespace engine {

namespace {

// Reserved name: as a transition's "from" it stands for any state, which is why ReadState refuses
// a state called this.
constexpr std::string_view kAnyStateName = "*";

// An absent key gives the fallback untouched. A present one is loaded into a fresh T{}, so the
// fallback never mixes with what the file says.
template <typename T>
T ReadValue(const nlohmann::json& json, std::string_view key, T fallback, LoadContext& context)
{
    if (!json.contains(key))
        return fallback;
    // Entered before loading, so that an error raised by FieldTraits is reported under this key;
    // the scope ends with the function.
    const auto scope = context.Enter(key);
    T value{};
    FieldTraits<T>::Load(value, json[std::string(key)], context);
    return value;
}

// Relies on Fail throwing: if it returned, ReadValue would quietly hand back T{}. The check comes
// before the key is entered, so the reported place is the object that lacks it.
template <typename T>
T Require(const nlohmann::json& json, std::string_view key, LoadContext& context)
{
    if (!json.contains(key))
        context.Fail(fmt::format("\"{}\" is missing", key));
    return ReadValue<T>(json, key, T{}, context);
}

// A missing list counts as an empty one, so callers can loop without a test. The result refers
// into `json`, which must outlive it; the empty array is static so that this reference stays valid
// too.
const nlohmann::json& Array(const nlohmann::json& json, std::string_view key, LoadContext& context)
{
    static const nlohmann::json empty = nlohmann::json::array();
    if (!json.contains(key))
        return empty;
    const nlohmann::json& list = json[std::string(key)];
    if (!list.is_array()) {
        const auto scope = context.Enter(key);
        context.Fail("expected an array");
    }
    return list;
}

// Reads one controller file. Faults of shape throw; names that point nowhere become problems.
class ControllerReader {
public:
    // Keeps references only, so the controller and the context must both outlive the reader.
    ControllerReader(AnimatorController& controller, LoadContext& context) : controller_(controller), context_(context) {}

    // The order matters: conditions store parameter indices and states store clip indices, so both
    // lists must be complete before the first layer is read.
    void Read(const nlohmann::json& document)
    {
        context_.AllowOnlyKeys(document, {"controller", "parameters", "clips", "layers"});
        controller_.name = Require<std::string>(document, "controller", context_);
        ReadParameters(Array(document, "parameters", context_));
        if (document.contains("clips")) {
            const auto scope = context_.Enter("clips");
            ReadClips(document["clips"]);
        }
        const auto scope = context_.Enter("layers");
        const nlohmann::json& layers = Array(document, "layers", context_);
        for (std::size_t i = 0; i < layers.size(); ++i) {
            const auto layerScope = context_.Enter(i);
            ReadLayer(layers[i]);
        }
    }

private:
    // Records a fault without stopping. The context's current path goes into the text, so call it
    // while the scopes of the faulty item are still open.
    void Problem(const std::string& message) { controller_.problems.push_back(fmt::format("{}: {}: {}", context_.file(), context_.PathText(), message)); }

    void ReadParameters(const nlohmann::json& list)
    {
        const auto scope = context_.Enter("parameters");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const auto itemScope = context_.Enter(i);
            context_.AllowOnlyKeys(list[i], {"name", "type", "default"});
            AnimatorController::Parameter parameter;
            parameter.name = Require<std::string>(list[i], "name", context_);
            parameter.id = Animator::StringToHash(parameter.name);
            parameter.type = Require<AnimatorParameterType>(list[i], "type", context_);
            if (list[i].contains("default")) {
                const auto defaultScope = context_.Enter("default");
                const nlohmann::json& value = list[i]["default"];
                // Every parameter type keeps its value as a float, so true becomes 1 and false 0.
                if (value.is_boolean())
                    parameter.defaultValue = value.get<bool>() ? 1.0f : 0.0f;
                else if (value.is_number())
                    FieldTraits<float>::Load(parameter.defaultValue, value, context_);
                else
                    context_.Fail("expected a number or true/false");
            }
            // Tested before the push, otherwise the parameter would find itself. The comparison is
            // by hash, so two different names with the same hash count as a duplicate as well.
            if (controller_.FindParameter(parameter.id) >= 0) {
                Problem(fmt::format("parameter '{}' is declared twice; the first one counts", ShortText(parameter.name)));
                continue;
            }
            controller_.parameters.push_back(std::move(parameter));
        }
    }

    void ReadClips(const nlohmann::json& clips)
    {
        if (!clips.is_object())
            context_.Fail("expected an object of clips by name");
        // The JSON library's default object type iterates its keys in sorted order, so clip
        // indices follow the names and not the order in the file: "Walk" written before "Idle"
        // still comes after it.
        for (const auto& [clipName, value] : clips.items()) {
            const auto scope = context_.Enter(clipName);
            if (value.is_string())
                controller_.clips.push_back(ReadClipFile(clipName, value.get<std::string>()));
            else
                controller_.clips.push_back(AnimationClip::FromJson(clipName, value, context_));
        }
    }

    // The clip file gets a context of its own, so faults inside it are described by its own file
    // and path. The catch then wraps that text in a failure of the controller's context, which
    // adds the place that refers to the file.
    AnimationClip ReadClipFile(const std::string& clipName, const std::string& path)
    {
        try {
            LoadContext clipContext(path);
            const nlohmann::json document = Content::ReadJson(path);
            clipContext.AllowOnlyKeys(document, {"clip"});
            if (!document.contains("clip"))
                clipContext.Fail("a clip file holds {\"clip\": {...}}");
            const auto scope = clipContext.Enter("clip");
            return AnimationClip::FromJson(clipName, document["clip"], clipContext);
        } catch (const LoadError& e) {
            // Has to throw, since no return follows. Only LoadError is wrapped here; an exception
            // of the JSON library passes on to the caller.
            context_.Fail(fmt::format("clip file '{}' is broken: {}", ShortText(path, kShortPathLimit), e.what()));
        }
    }

    // Compares the full name, not a hash. The index stays good because clips are only ever
    // appended.
    int FindClip(const std::string& clipName) const
    {
        for (std::size_t i = 0; i < controller_.clips.size(); ++i)
            if (controller_.clips[i].name == clipName)
                return static_cast<int>(i);
        return -1;
    }

    // The layer is built locally and appended last, so `controller_.layers.empty()` is true
    // exactly while the first layer is being read.
    void ReadLayer(const nlohmann::json& json)
    {
        context_.AllowOnlyKeys(json, {"name", "weight", "ikPass", "defaultState", "states", "transitions"});
        AnimatorController::Layer layer;
        layer.name = Require<std::string>(json, "name", context_);
        // The first layer defaults to weight 1 with the IK pass on, later ones to weight 0 with it
        // off. A written weight is clamped, so 1.5 becomes 1.
        layer.weight = Clamp01(ReadValue<float>(json, "weight", controller_.layers.empty() ? 1.0f : 0.0f, context_));
        layer.ikPass = ReadValue<bool>(json, "ikPass", controller_.layers.empty(), context_);
        {
            const auto scope = context_.Enter("states");
            const nlohmann::json& states = Array(json, "states", context_);
            for (std::size_t i = 0; i < states.size(); ++i) {
                const auto stateScope = context_.Enter(i);
                ReadState(states[i], layer);
            }
        }
        if (json.contains("defaultState")) {
            const auto scope = context_.Enter("defaultState");
            const std::string stateName = Require<std::string>(json, "defaultState", context_);
            // A name that is not found leaves -1 here, and the fallback below then picks the first
            // state that was kept.
            layer.defaultState = layer.FindState(Animator::StringToHash(stateName));
            if (layer.defaultState < 0)
                Problem(fmt::format("the default state '{}' is not a state of layer '{}'", ShortText(stateName), ShortText(layer.name)));
        }
        if (layer.defaultState < 0 && !layer.states.empty())
            layer.defaultState = 0;
        const auto scope = context_.Enter("transitions");
        const nlohmann::json& transitions = Array(json, "transitions", context_);
        for (std::size_t i = 0; i < transitions.size(); ++i) {
            const auto transitionScope = context_.Enter(i);
            ReadTransition(transitions[i], layer);
        }
        controller_.layers.push_back(std::move(layer));
    }

    // A state with an unknown clip is kept with clip -1, so transitions to it still work. Only a
    // name clash drops the state.
    void ReadState(const nlohmann::json& json, AnimatorController::Layer& layer)
    {
        context_.AllowOnlyKeys(json, {"name", "clip", "speed"});
        AnimatorController::State state;
        state.name = Require<std::string>(json, "name", context_);
        state.nameHash = Animator::StringToHash(state.name);
        // For layer "Base" and state "Run" this hashes "Base.Run", which tells apart equal state
        // names in different layers.
        state.fullPathHash = Animator::StringToHash(layer.name + "." + state.name);
        state.speed = ReadValue<float>(json, "speed", 1.0f, context_);
        if (json.contains("clip")) {
            const auto scope = context_.Enter("clip");
            const std::string clipName = Require<std::string>(json, "clip", context_);
            state.clip = FindClip(clipName);
            if (state.clip < 0)
                Problem(fmt::format("state '{}' plays clip '{}', which the controller does not have; it poses nothing", ShortText(state.name), ShortText(clipName)));
        }
        // Looked up by hash because transitions find states that way, and a second state with the
        // same hash could never be reached by name. Leaving one out shifts no stored index, since
        // transitions are read after all states.
        if (layer.FindState(state.nameHash) >= 0 || state.name == kAnyStateName) {
            Problem(fmt::format("state name '{}' is taken; the state is left out", ShortText(state.name)));
            return;
        }
        layer.states.push_back(std::move(state));
    }

    // Reading carries on after the first bad name, so one pass reports every problem of the
    // transition; `usable` decides at the end whether it is kept.
    void ReadTransition(const nlohmann::json& json, AnimatorController::Layer& layer)
    {
        context_.AllowOnlyKeys(json, {"from", "to", "conditions", "hasExitTime", "exitTime", "duration", "offset", "canTransitionToSelf"});
        AnimatorController::Transition transition;
        const std::string from = Require<std::string>(json, "from", context_);
        const std::string to = Require<std::string>(json, "to", context_);
        transition.hasExitTime = ReadValue<bool>(json, "hasExitTime", false, context_);
        // Has no upper limit, unlike the offset: an exit time of 2.5 stays 2.5, while an offset of
        // 2.5 becomes 1.
        transition.exitTime = std::max(0.0f, ReadValue<float>(json, "exitTime", 1.0f, context_));
        transition.duration = std::max(0.0f, ReadValue<float>(json, "duration", 0.0f, context_));
        transition.offset = Clamp01(ReadValue<float>(json, "offset", 0.0f, context_));
        transition.canTransitionToSelf = ReadValue<bool>(json, "canTransitionToSelf", false, context_);
        bool usable = true;
        transition.from = from == kAnyStateName ? AnimatorController::kAnyState : layer.FindState(Animator::StringToHash(from));
        // The name is tested as well as the index, so that "*" is never reported as an unknown
        // state, whatever number kAnyState has.
        if (transition.from == -1 && from != kAnyStateName) {
            Problem(fmt::format("transition from '{}', which is not a state of layer '{}'; it is left out", ShortText(from), ShortText(layer.name)));
            usable = false;
        }
        transition.to = layer.FindState(Animator::StringToHash(to));
        if (transition.to < 0) {
            Problem(fmt::format("transition to '{}', which is not a state of layer '{}'; it is left out", ShortText(to), ShortText(layer.name)));
            usable = false;
        }
        {
            const auto scope = context_.Enter("conditions");
            const nlohmann::json& conditions = Array(json, "conditions", context_);
            for (std::size_t i = 0; i < conditions.size(); ++i) {
                const auto conditionScope = context_.Enter(i);
                // The call stands left of && on purpose: the other way round, an already unusable
                // transition would skip its remaining conditions and their problems would go
                // unreported.
                usable = ReadCondition(conditions[i], transition) && usable;
            }
        }
        // With neither of the two, nothing would say when to take the transition. Testing `usable`
        // first avoids this second message when the conditions are empty only because they were
        // refused.
        if (usable && !transition.hasExitTime && transition.conditions.empty()) {
            Problem("a transition needs an exit time or a condition; it is left out");
            usable = false;
        }
        if (usable)
            layer.transitions.push_back(std::move(transition));
    }

    // Returns false once a problem is recorded, and adds to the transition only on success. One
    // refused condition costs the whole transition, as dropping just the condition would let it
    // fire more easily than written.
    bool ReadCondition(const nlohmann::json& json, AnimatorController::Transition& transition)
    {
        context_.AllowOnlyKeys(json, {"parameter", "mode", "threshold"});
        const std::string parameterName = Require<std::string>(json, "parameter", context_);
        AnimatorController::Condition condition;
        condition.mode = Require<AnimatorConditionMode>(json, "mode", context_);
        condition.threshold = ReadValue<float>(json, "threshold", 0.0f, context_);
        // Stored as an index into the controller's parameters, not as an id, so that list must not
        // be reordered afterwards.
        condition.parameter = controller_.FindParameter(Animator::StringToHash(parameterName));
        if (condition.parameter < 0) {
            Problem(fmt::format("condition on parameter '{}', which the controller does not declare; the transition is left out", ShortText(parameterName)));
            return false;
        }
        const AnimatorParameterType type = controller_.parameters[static_cast<std::size_t>(condition.parameter)].type;
        if (!Fits(condition.mode, type)) {
            Problem(fmt::format("condition mode {} does not apply to {} parameter '{}'; the transition is left out", EnumName(condition.mode), EnumName(type), ShortText(parameterName)));
            return false;
        }
        transition.conditions.push_back(condition);
        return true;
    }

    // Bools and triggers are only tested for set or not set, and equality is kept to integers:
    // Equals on a Float parameter is refused, Greater on it is accepted. The final return covers a
    // mode outside the enum.
    static bool Fits(AnimatorConditionMode mode, AnimatorParameterType type)
    {
        switch (mode) {
        case AnimatorConditionMode::If:
        case AnimatorConditionMode::IfNot: return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
        case AnimatorConditionMode::Greater:
        case AnimatorConditionMode::Less: return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
        case AnimatorConditionMode::Equals:
        case AnimatorConditionMode::NotEqual: return type == AnimatorParameterType::Int;
        }
        return false;
    }

    AnimatorController& controller_;
    LoadContext& context_;
};

// Built on first use, whatever the order of static initialization. The transparent comparator lets
// Load search with a string_view without making a string. Entries are shared pointers that nothing
// here removes, so a loaded controller lives on after its last Animator.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Cache()
{
    static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
    return cache;
}

// `spellhands --validate` refuses a controller with problems, which a running game would only
// log: content should be clean.
[[maybe_unused]] const bool kValidatorRegistered = (Content::RegisterValidator("controller", [](const nlohmann::json& document, LoadContext& context) {
    // Faults of shape already throw out of FromJson. The context only lends its file label, as
    // FromJson makes its own, and of several problems just the first is reported.
    const auto controller = AnimatorController::FromJson(document, context.file());
    if (!controller->problems.empty())
        throw LoadError(controller->problems.front());
}), true);

// The comma expression turns the registering call into an initializer. The check is the parse
// itself: the clip is thrown away, and an exception is what marks the file as bad.
[[maybe_unused]] const bool kClipValidatorRegistered = (Content::RegisterValidator("clip", [](const nlohmann::json& document, LoadContext& context) {
    context.AllowOnlyKeys(document, {"clip"});
    const auto scope = context.Enter("clip");
    (void)AnimationClip::FromJson("clip", document["clip"], context);
}), true);

} // namespace

// Returns the first match, or -1. The result is a position in `states`, the form in which
// transitions and the default state keep it.
int AnimatorController::Layer::FindState(int nameHash) const
{
    for (std::size_t i = 0; i < states.size(); ++i)
        if (states[i].nameHash == nameHash)
            return static_cast<int>(i);
    return -1;
}

// Matches the id alone and ignores the type; callers that care about the type must compare it
// themselves, as ReadCondition does.
int AnimatorController::FindParameter(int id) const
{
    for (std::size_t i = 0; i < parameters.size(); ++i)
        if (parameters[i].id == id)
            return static_cast<int>(i);
    return -1;
}

// Throws on faults of shape, while softer problems come back inside the controller for the caller
// to inspect. Nothing is cached here, so validating a file does not affect what Load returns.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& document, const std::string& fileLabel)
{
    auto controller = std::make_shared<AnimatorController>();
    controller->file = fileLabel;
    LoadContext context(fileLabel);
    ControllerReader(*controller, context).Read(document);
    return controller;
}

// Returns nullptr after logging when the file cannot be used. The path text itself is the cache
// key, so two spellings of one path load two controllers.
std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view contentPath)
{
    auto& cache = Cache();
    if (const auto it = cache.find(contentPath); it != cache.end())
        return it->second;
    try {
        auto controller = FromJson(Content::ReadJson(contentPath), std::string(contentPath));
        // Reached only on success: a failure is not remembered, so the next call reads the file
        // and logs again. A cached controller, on the other hand, does not notice later changes to
        // its file.
        cache.emplace(std::string(contentPath), controller);
        return controller;
    } catch (const LoadError& e) {
        Log::Error("Animator controller not loaded: {}", e.what());
        return nullptr;
    } catch (const nlohmann::json::exception& e) {
        // Exceptions of the JSON library do not know which file was being read, so the path is
        // added here.
        Log::Error("Animator controller '{}' not loaded: {}", ShortText(contentPath, kShortPathLimit), e.what());
        return nullptr;
    }
}

} // namespace engine
