/*
 * Makes mono clips from WAV files, ready samples or a wave function. A content path is looked up
 * in a map of clips already loaded, and otherwise resolved and passed to LoadWavFile, which reads
 * the whole file into memory and has WavReader decode it. The factories all finish in FromSamples,
 * which checks the rate. Failures are logged and returned as null, and the field loader turns that
 * null into an error on the field being loaded.
 */
#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <map>

#include "engine/core/Log.h"
#include "engine/data/Content.h"
#include "engine/data/JsonText.h"

namespace engine {

namespace {

// Sounds of the game are short; anything larger is not one of ours.
constexpr std::uintmax_t kMaxWavBytes = 64u * 1024u * 1024u;

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
// Marks a header whose real format code sits further on, in its extension; WavReader replaces it
// with that code.
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

// WAV numbers are little-endian. Joining single bytes gives the same result on any machine and
// needs no alignment.
std::uint16_t Read16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }
// The top byte is widened to unsigned first, since as an int a value of 128 or more would be
// shifted into the sign bit.
std::uint32_t Read32(const std::uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<std::uint32_t>(p[3]) << 24); }

struct WavFormat {
    std::uint16_t format = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
};

// One sample of one channel as a float in [-1, 1].
float DecodeSample(const std::uint8_t* p, const WavFormat& format)
{
    // Float samples are taken as stored, without scaling; NaN and infinity become silence so they
    // cannot spread through the channel sum.
    if (format.format == kFormatFloat) {
        float value;
        std::memcpy(&value, p, sizeof value);
        return std::isfinite(value) ? value : 0.0f;
    }
    switch (format.bitsPerSample) {
    // 8-bit WAV samples are unsigned with silence at 128: 0 gives -1 and 255 gives about 0.992.
    case 8: return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16: return static_cast<float>(static_cast<std::int16_t>(Read16(p))) / 32768.0f;
    case 24: {
        // There is no 24-bit integer type, so the sign is restored by hand: bytes FF FF FF read as
        // 16777215, and subtracting 16777216 gives -1.
        std::int32_t value = p[0] | (p[1] << 8) | (p[2] << 16);
        if (value & 0x800000)
            value -= 0x1000000;
        return static_cast<float>(value) / 8388608.0f;
    }
    // Only 32-bit PCM gets here, because Read rejects other depths before decoding.
    default: return static_cast<float>(static_cast<std::int32_t>(Read32(p))) / 2147483648.0f;
    }
}

// Keeps a reference to the bytes, so the vector must outlive the reader.
class WavReader {
public:
    explicit WavReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}

    // The decoded mono samples, or an explanation of why there are none.
    bool Read(std::vector<float>& samples, WavFormat& format, std::string& problem)
    {
        if (bytes_.size() < 12 || std::memcmp(bytes_.data(), "RIFF", 4) != 0 || std::memcmp(bytes_.data() + 8, "WAVE", 4) != 0) {
            problem = "not a RIFF/WAVE file";
            return false;
        }
        const std::uint8_t* data = nullptr;
        std::size_t dataSize = 0;
        bool haveFormat = false;
        // Walks the chunks, each an id and a size of four bytes followed by its body. A size that
        // runs past the end of the file is cut to what is left, so a truncated file still yields
        // the samples it has. Unknown chunks are stepped over, and decoding waits until the walk
        // ends, so the order of format and data does not matter.
        for (std::size_t at = 12; at + 8 <= bytes_.size();) {
            const std::uint8_t* chunk = bytes_.data() + at;
            const std::size_t size = std::min<std::size_t>(Read32(chunk + 4), bytes_.size() - at - 8);
            if (std::memcmp(chunk, "fmt ", 4) == 0 && size >= 16) {
                format.format = Read16(chunk + 8);
                format.channels = Read16(chunk + 10);
                format.sampleRate = Read32(chunk + 12);
                format.bitsPerSample = Read16(chunk + 22);
                // The real code is in the first two bytes of the sub-format, 24 bytes into the
                // body, hence the need for 26 bytes.
                if (format.format == kFormatExtensible && size >= 26)
                    format.format = Read16(chunk + 8 + 24);
                haveFormat = true;
            } else if (std::memcmp(chunk, "data", 4) == 0) {
                data = chunk + 8;
                dataSize = size;
            }
            // A body of 5 bytes advances 8 + 5 + 1 = 14.
            at += 8 + size + (size & 1); // chunks are padded to even sizes
        }
        if (!haveFormat || data == nullptr) {
            problem = "no format or data chunk";
            return false;
        }
        const bool pcm = format.format == kFormatPcm && (format.bitsPerSample == 8 || format.bitsPerSample == 16 || format.bitsPerSample == 24 || format.bitsPerSample == 32);
        const bool floats = format.format == kFormatFloat && format.bitsPerSample == 32;
        if (!(pcm || floats) || format.channels == 0 || format.sampleRate == 0 || format.sampleRate > 384000) {
            problem = fmt::format("unsupported format {} with {} bits, {} channels at {} Hz", format.format, format.bitsPerSample, format.channels, format.sampleRate);
            return false;
        }
        // Cannot be zero after the checks above. 16-bit stereo has 4-byte frames, so 10 bytes of
        // data make 2 frames and the incomplete third is dropped.
        const std::size_t frameBytes = static_cast<std::size_t>(format.channels) * (format.bitsPerSample / 8);
        const std::size_t frames = dataSize / frameBytes;
        samples.resize(frames);
        for (std::size_t frame = 0; frame < frames; ++frame) {
            float sum = 0.0f;
            for (std::size_t channel = 0; channel < format.channels; ++channel)
                sum += DecodeSample(data + frame * frameBytes + channel * (format.bitsPerSample / 8), format);
            // Averaging rather than adding keeps the mix within the range of its channels.
            samples[frame] = sum / static_cast<float>(format.channels);
        }
        return true;
    }

private:
    const std::vector<std::uint8_t>& bytes_;
};

// Held in a function so the map is built on first use. The transparent std::less<> lets Load
// search with a string_view without building a string.
std::map<std::string, AudioClipPtr, std::less<>>& ContentClips()
{
    static std::map<std::string, AudioClipPtr, std::less<>> clips;
    return clips;
}

} // namespace

// The rate is raised to at least 1 even for direct construction, because length() divides by it.
AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(std::max(1, sampleRate))
{
}

AudioClipPtr AudioClip::FromSamples(std::string name, std::vector<float> samples, int sampleRate)
{
    if (sampleRate <= 0) {
        Log::Error("Audio clip '{}' not made: its sample rate {} is not positive", name, sampleRate);
        return nullptr;
    }
    return std::make_shared<const AudioClip>(std::move(name), std::move(samples), sampleRate);
}

AudioClipPtr AudioClip::Generate(std::string name, float seconds, int sampleRate, const std::function<float(double seconds)>& wave)
{
    // Written as a negated comparison so that a NaN length is refused too. Zero seconds is allowed
    // and gives an empty clip.
    if (sampleRate <= 0 || !wave || !(seconds >= 0.0f)) {
        Log::Error("Audio clip '{}' not made: it needs a wave, a length and a positive sample rate", name);
        return nullptr;
    }
    // Rounded to the nearest sample: 0.5 seconds at 44100 Hz gives 22050.
    std::vector<float> samples(static_cast<std::size_t>(std::llround(static_cast<double>(seconds) * sampleRate)));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = wave(static_cast<double>(i) / sampleRate);
    return FromSamples(std::move(name), std::move(samples), sampleRate);
}

AudioClipPtr AudioClip::LoadWavFile(const std::filesystem::path& file)
{
    // With an error code, a missing file is reported below instead of throwing. The size is also
    // checked before that much memory is allocated.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(file, error);
    if (error || size > kMaxWavBytes) {
        Log::Error("Audio clip '{}' not loaded: {}", file.string(), error ? error.message() : "the file is too large");
        return nullptr;
    }
    std::ifstream stream(file, std::ios::binary);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    if (!stream.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()))) {
        Log::Error("Audio clip '{}' not loaded: the file cannot be read", file.string());
        return nullptr;
    }
    std::vector<float> samples;
    WavFormat format;
    std::string problem;
    if (!WavReader(bytes).Read(samples, format, problem)) {
        Log::Error("Audio clip '{}' not loaded: {}", file.string(), problem);
        return nullptr;
    }
    // The clip is named after the file without folder or extension. The rate fits an int, as the
    // reader accepts at most 384000.
    return FromSamples(file.stem().string(), std::move(samples), static_cast<int>(format.sampleRate));
}

// The path text as given is the key, so two spellings of one file make two clips.
AudioClipPtr AudioClip::Load(std::string_view contentPath)
{
    auto& clips = ContentClips();
    if (const auto it = clips.find(contentPath); it != clips.end())
        return it->second;
    const std::optional<std::filesystem::path> file = Content::Resolve(contentPath);
    if (!file) {
        Log::Error("Audio clip '{}' not loaded: the path is not inside content/", ShortText(contentPath, kShortPathLimit));
        return nullptr;
    }
    AudioClipPtr clip = LoadWavFile(*file);
    // Failures are not remembered, so the next request tries the file again.
    if (clip != nullptr)
        clips.emplace(std::string(contentPath), clip);
    return clip;
}

void FieldTraits<AudioClipPtr>::Load(AudioClipPtr& field, const nlohmann::json& value, LoadContext& context)
{
    // Cleared first so that a failed load does not leave the previous clip in place. A JSON null
    // is valid and means no clip.
    field = nullptr;
    if (value.is_null())
        return;
    if (!value.is_string())
        context.Fail("expected the path of a WAV file");
    field = AudioClip::Load(value.get_ref<const std::string&>());
    if (field == nullptr)
        context.Fail(fmt::format("audio clip '{}' cannot be loaded", ShortText(value.get_ref<const std::string&>(), kShortPathLimit)));
}

} // namespace engine
