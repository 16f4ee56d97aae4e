#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/data/Assets.h"
#include "game/GameTypes.h"
#include "game/frame/Singleton.h"

namespace game {

// A clip in content: the path of a WAV file, or of a SoundRecipe asset that is made into a clip
// when the file is read.
struct SoundClip {
    engine::AudioClipPtr clip;
    std::string path;
};

struct GunSounds {
    GunType gunType = GunType::FireGun;
    SoundClip fireSound; // the continuous attack
    SoundClip shotSound; // a single shot
};

struct ExplosionSound {
    ExplosionType explosionType = ExplosionType::Barrel;
    SoundClip explosionSound;
};

// The scene's sound clips: the player's footsteps, the enemies' strikes, every gun's two sounds
// and the explosions. A sound the data lacks answers null, and an emitter asked to play null
// stays silent, so a broken list mutes that one sound and nothing else.
class AudioClipsHolder : public Singleton<AudioClipsHolder> {
public:
    std::vector<SoundClip> footSteps;    // two, played in turn
    std::vector<SoundClip> swordSlashes; // at least one
    std::vector<game::GunSounds> gunSounds;
    std::vector<game::ExplosionSound> explosionSounds;

    [[nodiscard]] engine::AudioClipPtr FireSound(GunType gunType) const;
    [[nodiscard]] engine::AudioClipPtr ShotSound(GunType gunType) const;
    [[nodiscard]] engine::AudioClipPtr ExplosionSound(ExplosionType explosionType) const;
    // nextStep is 0 or 1.
    [[nodiscard]] engine::AudioClipPtr FootStep(int nextStep) const;
    [[nodiscard]] engine::AudioClipPtr RandomSlash() const;

protected:
    // Builds the lookups in list order. A second entry for the same gun or explosion is logged
    // and left out, so the first one stands.
    void Awake() override;

private:
    void CheckLists() const;

    std::map<GunType, game::GunSounds> gunSoundsDictionary_;
    std::map<ExplosionType, engine::AudioClipPtr> explosionSoundsDictionary_;
};

// A sound made from a few numbers, for content that has no recorded clip yet: a tone, noise,
// or both, fading out over its length.
//     {"asset": "SoundRecipe", "seconds": 0.25, "toneHz": 180, "noise": 0.7, "decay": 10}
class SoundRecipe : public engine::DataAsset {
public:
    float seconds = 0.2f;
    float toneHz = 0.0f; // 0: no tone
    float noise = 0.0f;  // share of noise in the mix, 0..1
    float decay = 0.0f;  // exponential fade per second; 0 holds the level
    float volume = 0.5f;
    int seed = 1;        // the noise is the same on every run

    // Made on first use and kept; null (logged with the asset path) when the numbers give no
    // sound.
    [[nodiscard]] engine::AudioClipPtr Clip() const;

private:
    mutable engine::AudioClipPtr clip_;
    mutable bool made_ = false;
};

} // namespace game

namespace engine {

template <>
struct FieldTraits<game::SoundClip> {
    static void Load(game::SoundClip& field, const nlohmann::json& value, LoadContext& context);
    static void Copy(game::SoundClip& target, const game::SoundClip& source, const CloneMap&) { target = source; }
};

} // namespace engine
