/*
 * Turns JSON into keyframed clips and samples them at a given time. FromJson checks the structure
 * as it reads, using nested LoadContext scopes so that an error can name the place, and ReadKeys
 * insists on keys in time order, which the binary search in Around depends on. At playback a
 * caller first maps running time into the clip with ClipTime and then passes the result to Sample,
 * which finds the two surrounding keys and blends their values.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/data/FieldTraits.h"
#include "engine/data/LoadContext.h"

namespace engine {

namespace {

// Returns the key's time after checking it against the one before. Equal times pass, so two keys
// may share a moment to make a jump. Fail has to throw, since the lookup that follows needs the
// member to exist.
float ReadTime(const nlohmann::json& key, float previous, LoadContext& context)
{
    const auto scope = context.Enter("time");
    if (!key.contains("time") || !key["time"].is_number())
        context.Fail("a key needs a \"time\" in seconds");
    float time = 0.0f;
    FieldTraits<float>::Load(time, key["time"], context);
    if (time < 0.0f)
        context.Fail("a key's time is a number of seconds from 0");
    if (time < previous)
        context.Fail("keys must be in time order");
    return time;
}

template <typename Key, typename Value>
std::vector<Key> ReadKeys(const nlohmann::json& list, LoadContext& context)
{
    if (!list.is_array())
        context.Fail("expected an array of keys");
    std::vector<Key> keys;
    float previous = 0.0f;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto scope = context.Enter(i);
        context.AllowOnlyKeys(list[i], {"time", "value"});
        Key key{};
        key.time = ReadTime(list[i], previous, context);
        previous = key.time;
        const auto valueScope = context.Enter("value");
        if (!list[i].contains("value"))
            context.Fail("a key needs a \"value\"");
        FieldTraits<Value>::Load(key.value, list[i]["value"], context);
        keys.push_back(key);
    }
    return keys;
}

template <typename Key>
float LastTime(const std::vector<Key>& keys) { return keys.empty() ? 0.0f : keys.back().time; }

// The pair of keys around `time` and how far between them it lies.
template <typename Key>
std::pair<const Key*, const Key*> Around(const std::vector<Key>& keys, float time, float& fraction)
{
    fraction = 0.0f;
    // upper_bound finds the first key strictly later than the time. With keys at 0, 1 and 3, time
    // 2 lies between the keys at 1 and 3 with fraction (2 - 1) / (3 - 1) = 0.5. Where keys share a
    // time, the last of them becomes the earlier neighbour.
    const auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
    if (after == keys.begin())
        return {&keys.front(), &keys.front()};
    if (after == keys.end())
        return {&keys.back(), &keys.back()};
    const Key& before = *(after - 1);
    const float span = after->time - before.time;
    fraction = span > 0.0f ? (time - before.time) / span : 0.0f;
    return {&before, &*after};
}

} // namespace

AnimationClip AnimationClip::FromJson(std::string name, const nlohmann::json& json, LoadContext& context)
{
    context.AllowOnlyKeys(json, {"length", "loop", "tracks"});
    AnimationClip clip;
    clip.name = std::move(name);
    if (json.contains("loop")) {
        const auto scope = context.Enter("loop");
        FieldTraits<bool>::Load(clip.loop, json["loop"], context);
    }
    if (json.contains("tracks")) {
        const auto scope = context.Enter("tracks");
        const nlohmann::json& tracks = json["tracks"];
        if (!tracks.is_array())
            context.Fail("expected an array of tracks");
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            const auto trackScope = context.Enter(i);
            context.AllowOnlyKeys(tracks[i], {"bone", "position", "rotation"});
            Track track;
            {
                const auto boneScope = context.Enter("bone");
                if (!tracks[i].contains("bone"))
                    context.Fail("a track needs the \"bone\" it moves");
                FieldTraits<std::string>::Load(track.bone, tracks[i]["bone"], context);
            }
            if (tracks[i].contains("position")) {
                const auto keysScope = context.Enter("position");
                track.positions = ReadKeys<PositionKey, Vector3>(tracks[i]["position"], context);
            }
            if (tracks[i].contains("rotation")) {
                const auto keysScope = context.Enter("rotation");
                track.rotations = ReadKeys<RotationKey, Quaternion>(tracks[i]["rotation"], context);
            }
            // The length grows to the latest key of the tracks read so far: tracks ending at 1.5
            // and 2 give 2.
            clip.length = std::max({clip.length, LastTime(track.positions), LastTime(track.rotations)});
            clip.tracks.push_back(std::move(track));
        }
    }
    // An explicit length replaces the one found from the keys, even when it is shorter; ClipTime
    // then stops or wraps before the later keys.
    if (json.contains("length")) {
        const auto scope = context.Enter("length");
        float length = 0.0f;
        FieldTraits<float>::Load(length, json["length"], context);
        if (!std::isfinite(length) || length < 0.0f)
            context.Fail("a clip's length is a number of seconds from 0");
        clip.length = length;
    }
    return clip;
}

float AnimationClip::ClipTime(double time) const
{
    if (length <= 0.0f)
        return 0.0f;
    if (loop) {
        // fmod keeps the sign of the time, so negative results are moved up by one length: with
        // length 2, time 5 gives 1 and time -0.5 gives 1.5.
        const double wrapped = std::fmod(time, static_cast<double>(length));
        return static_cast<float>(wrapped < 0.0 ? wrapped + length : wrapped);
    }
    return static_cast<float>(std::clamp(time, 0.0, static_cast<double>(length)));
}

Vector3 AnimationClip::Sample(const std::vector<PositionKey>& keys, float time)
{
    // Around reads the front and back keys, so an empty list has to be answered before calling it.
    if (keys.empty())
        return Vector3(0.0f);
    float fraction = 0.0f;
    const auto [before, after] = Around(keys, time, fraction);
    return LerpUnclamped(before->value, after->value, fraction);
}

Quaternion AnimationClip::Sample(const std::vector<RotationKey>& keys, float time)
{
    if (keys.empty())
        return Quaternion(1.0f, 0.0f, 0.0f, 0.0f);
    float fraction = 0.0f;
    const auto [before, after] = Around(keys, time, fraction);
    return Slerp(before->value, after->value, fraction);
}

} // namespace engine
