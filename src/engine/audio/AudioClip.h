#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/data/FieldTraits.h"

namespace engine {

// A sound: mono samples in [-1, 1] at a sample rate. Clips never change once made, so sources
// and the mixer share them freely.
class AudioClip {
public:
    AudioClip(std::string name, std::vector<float> samples, int sampleRate);

    // Null (with an error) when the rate is not positive.
    [[nodiscard]] static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<float> samples, int sampleRate);
    // A procedural sound: `wave` is asked for the sample at every time in [0, seconds).
    [[nodiscard]] static std::shared_ptr<const AudioClip> Generate(std::string name, float seconds, int sampleRate,
                                                                   const std::function<float(double seconds)>& wave);
    // A RIFF/WAVE file: PCM of 8, 16, 24 or 32 bits or 32-bit float, any number of channels
    // (mixed down to mono). Null, with an error naming the file, when it cannot be read.
    [[nodiscard]] static std::shared_ptr<const AudioClip> LoadWavFile(const std::filesystem::path& file);
    // A WAV file under content/, read once per run.
    [[nodiscard]] static std::shared_ptr<const AudioClip> Load(std::string_view contentPath);

    [[nodiscard]] const std::string& name() const { return name_; }
    [[nodiscard]] const std::vector<float>& samples() const { return samples_; }
    [[nodiscard]] int sampleRate() const { return sampleRate_; }
    [[nodiscard]] std::size_t sampleCount() const { return samples_.size(); }
    // Seconds.
    [[nodiscard]] float length() const { return static_cast<float>(static_cast<double>(samples_.size()) / sampleRate_); }

private:
    std::string name_;
    std::vector<float> samples_;
    int sampleRate_;
};

using AudioClipPtr = std::shared_ptr<const AudioClip>;

// In content files a clip is the path of its WAV file under content/; a missing or broken file
// is a load error at that field.
template <>
struct FieldTraits<AudioClipPtr> {
    static void Load(AudioClipPtr& field, const nlohmann::json& value, LoadContext& context);
    static void Copy(AudioClipPtr& target, const AudioClipPtr& source, const CloneMap&) { target = source; }
};

} // namespace engine
