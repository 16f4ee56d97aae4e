/*
 * Turns the sound lists of scene data into clips that can be looked up by gun, explosion or step.
 * While content loads, the field loader at the end resolves each path to a clip, either read from
 * a file or synthesised by a recipe asset. Awake then copies the gun and explosion entries into
 * maps, so those lookups answer null until it has run and do not see later changes to the lists.
 * Footsteps and slashes are read straight from their lists.
 */
#include "game/frame/AudioClipsHolder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/data/TypeRegistry.h"
#include "engine/scene/GameObject.h"

namespace game {

ENGINE_RECORD(GunSounds)
{
    type.Field("gunType", &GunSounds::gunType).Field("fireSound", &GunSounds::fireSound).Field("shotSound", &GunSounds::shotSound);
}

ENGINE_RECORD(ExplosionSound)
{
    type.Field("explosionType", &ExplosionSound::explosionType).Field("explosionSound", &ExplosionSound::explosionSound);
}

ENGINE_COMPONENT(AudioClipsHolder)
{
    type.Field("footSteps", &AudioClipsHolder::footSteps)
        .Field("swordSlashes", &AudioClipsHolder::swordSlashes)
        .Field("gunSounds", &AudioClipsHolder::gunSounds)
        .Field("explosionSounds", &AudioClipsHolder::explosionSounds);
}

ENGINE_ASSET(SoundRecipe)
{
    type.Field("seconds", &SoundRecipe::seconds)
        .Field("toneHz", &SoundRecipe::toneHz)
        .Field("noise", &SoundRecipe::noise)
        .Field("decay", &SoundRecipe::decay)
        .Field("volume", &SoundRecipe::volume)
        .Field("seed", &SoundRecipe::seed);
}

namespace {

constexpr int kMinimumFootSteps = 2;
constexpr int kRecipeSampleRate = 22050;
constexpr float kLongestRecipeSeconds = 10.0f;

// A value in [-1, 1] that depends only on the seed and the sample's index.
float NoiseAt(std::uint32_t seed, std::uint64_t index)
{
    // A stateless bit mix: the shifts and multiplications spread neighbouring indexes over all 64
    // bits, so successive samples sound unrelated and can be computed in any order.
    std::uint64_t x = index * 0x9E3779B97F4A7C15ull + seed;
    x ^= x >> 30;
    x *= 0xBF58476D1CE4E5B9ull;
    x ^= x >> 27;
    x *= 0x94D049BB133111EBull;
    x ^= x >> 31;
    // The top 53 bits divided by 2^52 give 0 up to just under 2, and subtracting 1 centres that on
    // zero. Rounding to float can lift the largest values to exactly 1.
    return static_cast<float>(static_cast<double>(x >> 11) / static_cast<double>(1ull << 52)) - 1.0f;
}

} // namespace

void AudioClipsHolder::Awake()
{
    for (const game::GunSounds& entry : gunSounds)
        if (!gunSoundsDictionary_.emplace(entry.gunType, entry).second)
            engine::Log::Error("AudioClipsHolder '{}': gunSounds names {} twice; the first entry stands", gameObject().name(),
                               engine::EnumName(entry.gunType));
    // The game:: prefix is needed because the member function ExplosionSound hides the struct of
    // that name inside this class.
    for (const game::ExplosionSound& entry : explosionSounds)
        if (!explosionSoundsDictionary_.emplace(entry.explosionType, entry.explosionSound.clip).second)
            engine::Log::Error("AudioClipsHolder '{}': explosionSounds names {} twice; the first entry stands", gameObject().name(),
                               engine::EnumName(entry.explosionType));
    CheckLists();
}

void AudioClipsHolder::CheckLists() const
{
    if (footSteps.size() < kMinimumFootSteps)
        engine::Log::Error("AudioClipsHolder '{}': footSteps holds {} clips, two are needed; missing steps are silent",
                           gameObject().name(), footSteps.size());
    if (swordSlashes.empty())
        engine::Log::Error("AudioClipsHolder '{}': swordSlashes is empty; enemy strikes are silent", gameObject().name());
}

engine::AudioClipPtr AudioClipsHolder::FireSound(GunType gunType) const
{
    // Uses find because operator[] would insert an entry for an unlisted gun and cannot be called
    // on a const map.
    const auto it = gunSoundsDictionary_.find(gunType);
    return it == gunSoundsDictionary_.end() ? nullptr : it->second.fireSound.clip;
}

engine::AudioClipPtr AudioClipsHolder::ShotSound(GunType gunType) const
{
    const auto it = gunSoundsDictionary_.find(gunType);
    return it == gunSoundsDictionary_.end() ? nullptr : it->second.shotSound.clip;
}

engine::AudioClipPtr AudioClipsHolder::ExplosionSound(ExplosionType explosionType) const
{
    const auto it = explosionSoundsDictionary_.find(explosionType);
    return it == explosionSoundsDictionary_.end() ? nullptr : it->second;
}

engine::AudioClipPtr AudioClipsHolder::FootStep(int nextStep) const
{
    // With a single clip listed, step 0 plays and step 1 answers null.
    if (nextStep < 0 || static_cast<std::size_t>(nextStep) >= footSteps.size())
        return nullptr;
    return footSteps[static_cast<std::size_t>(nextStep)].clip;
}

engine::AudioClipPtr AudioClipsHolder::RandomSlash() const
{
    if (swordSlashes.empty())
        return nullptr;
    // Range leaves out its upper bound, so three clips give 0, 1 or 2.
    return swordSlashes[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(swordSlashes.size())))].clip;
}

engine::AudioClipPtr SoundRecipe::Clip() const
{
    // Tests made_ rather than clip_, so a refused recipe answers null again without logging a
    // second time. Numbers changed after the first call have no effect.
    if (made_)
        return clip_;
    made_ = true;
    // Written as a negated range so that NaN, which fails every comparison, is refused too.
    if (!(seconds > 0.0f && seconds <= kLongestRecipeSeconds)) {
        engine::Log::Error("Sound recipe '{}': seconds must be above 0 and at most {}; the sound is silent", assetPath(),
                           kLongestRecipeSeconds);
        return nullptr;
    }
    // Copying the fields into locals lets the lambda capture plain values instead of a pointer to
    // this recipe.
    const float noiseShare = std::clamp(noise, 0.0f, 1.0f);
    const auto noiseSeed = static_cast<std::uint32_t>(seed);
    const float level = volume;
    const float frequency = toneHz;
    // A negative decay would make the sound grow over time, so it is treated as 0.
    const float fade = std::max(decay, 0.0f);
    clip_ = engine::AudioClip::Generate(assetPath(), seconds, kRecipeSampleRate, [=](double time) {
        const float tone = frequency > 0.0f ? std::sin(2.0f * std::numbers::pi_v<float> * frequency * static_cast<float>(time)) : 0.0f;
        // Turns the time back into a sample number: 0.5 s is sample 11025.
        const float hiss = NoiseAt(noiseSeed, static_cast<std::uint64_t>(time * kRecipeSampleRate));
        // The level starts at 1; with decay 10 it has fallen to exp(-2.5), about 0.08, after 0.25
        // s.
        const float envelope = std::exp(-fade * static_cast<float>(time));
        return level * envelope * ((1.0f - noiseShare) * tone + noiseShare * hiss);
    });
    return clip_;
}

} // namespace game

namespace engine {

void FieldTraits<game::SoundClip>::Load(game::SoundClip& field, const nlohmann::json& value, LoadContext& context)
{
    // Resets first, so a null value clears both the clip and the path held before.
    field = game::SoundClip();
    if (value.is_null())
        return;
    if (!value.is_string())
        context.Fail("expected the path of a WAV file or of a SoundRecipe asset");
    field.path = value.get<std::string>();
    if (field.path.ends_with(".json")) {
        const auto* recipe = dynamic_cast<const game::SoundRecipe*>(detail::LoadAssetForField(field.path, context));
        if (recipe == nullptr)
            context.Fail(fmt::format("'{}' is not a SoundRecipe", field.path));
        field.clip = recipe->Clip();
    } else {
        field.clip = AudioClip::Load(field.path);
    }
    // Both branches end here, so a recipe with an unusable length is reported against the field as
    // well as in its own log line.
    if (field.clip == nullptr)
        context.Fail(fmt::format("audio clip '{}' cannot be made", field.path));
}

} // namespace engine
