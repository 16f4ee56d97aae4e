/*
 * Checks how audio clips are made from WAV files, from a function of time and from a list of
 * samples. WriteWav builds a small file byte by byte in the test temp directory, and the tests
 * load it back and compare rates, counts and sample values. Input that cannot become a clip must
 * give a null pointer and, for files, a logged error containing the file name.
 */
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// WAV numbers are little-endian, so the low byte goes first whatever the machine's own byte order:
// 22050, which is 0x5622, becomes 22 56.
void Put16(std::string& bytes, std::uint16_t value)
{
    bytes += static_cast<char>(value & 0xFF);
    bytes += static_cast<char>(value >> 8);
}

void Put32(std::string& bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// A 16-bit PCM file with the given interleaved frames.
std::filesystem::path WriteWav(const std::string& name, int channels, int rate, const std::vector<std::int16_t>& interleaved)
{
    std::string data;
    for (const std::int16_t sample : interleaved)
        Put16(data, static_cast<std::uint16_t>(sample));
    std::string bytes = "RIFF";
    // The RIFF size counts what follows it: 4 bytes for WAVE, 24 for the fmt chunk, 8 for the data
    // header, then the samples.
    Put32(bytes, static_cast<std::uint32_t>(36 + data.size()));
    bytes += "WAVEfmt ";
    Put32(bytes, 16);
    Put16(bytes, 1);
    Put16(bytes, static_cast<std::uint16_t>(channels));
    Put32(bytes, static_cast<std::uint32_t>(rate));
    Put32(bytes, static_cast<std::uint32_t>(rate * channels * 2));
    Put16(bytes, static_cast<std::uint16_t>(channels * 2));
    Put16(bytes, 16);
    bytes += "data";
    Put32(bytes, static_cast<std::uint32_t>(data.size()));
    bytes += data;
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / name;
    // The temporary stream is destroyed at the end of this statement, so the file is flushed and
    // closed before a test opens or resizes it.
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
}

TEST(AudioClip, AStereoWavFileIsReadAsMonoAtItsOwnRate)
{
    const auto path = WriteWav("stereo.wav", 2, 22050, {16384, 0, -32768, -32768, 0, 16384});
    const AudioClipPtr clip = AudioClip::LoadWavFile(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "stereo");
    EXPECT_EQ(clip->sampleRate(), 22050);
    ASSERT_EQ(clip->sampleCount(), 3u);
    // The two channels are averaged: (16384 + 0) / 2 is 8192, and 8192 / 32768 gives 0.25.
    EXPECT_FLOAT_EQ(clip->samples()[0], 0.25f);
    EXPECT_FLOAT_EQ(clip->samples()[1], -1.0f);
    EXPECT_FLOAT_EQ(clip->length(), 3.0f / 22050.0f);
}

TEST(AudioClip, AFileThatIsNoWavIsRefusedWithAnErrorNamingIt)
{
    Log::ClearRecent();
    const std::filesystem::path path = std::filesystem::path(::testing::TempDir()) / "noise.wav";
    std::ofstream(path, std::ios::binary) << "RIFF\x04\0\0\0WAVEjunk";
    EXPECT_EQ(AudioClip::LoadWavFile(path), nullptr);
    EXPECT_EQ(AudioClip::LoadWavFile(std::filesystem::path(::testing::TempDir()) / "absent.wav"), nullptr);
    EXPECT_TRUE(Log::Contains(LogType::Error, "noise.wav"));
    EXPECT_TRUE(Log::Contains(LogType::Error, "absent.wav"));
}

TEST(AudioClip, ATruncatedDataChunkKeepsTheWholeFramesItHas)
{
    auto path = WriteWav("short.wav", 1, 8000, {1000, 2000, 3000});
    // Three samples take 6 bytes. With 5 left, two samples are whole and the odd byte is dropped,
    // though the header still claims 6.
    std::filesystem::resize_file(path, std::filesystem::file_size(path) - 1);
    const AudioClipPtr clip = AudioClip::LoadWavFile(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleCount(), 2u);
}

TEST(AudioClip, AProceduralClipSamplesItsWaveAtEverySample)
{
    const AudioClipPtr clip = AudioClip::Generate("Beep", 0.5f, 1000, [](double t) { return static_cast<float>(std::sin(2.0 * 3.14159265358979 * 10.0 * t)); });
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->sampleCount(), 500u);
    EXPECT_FLOAT_EQ(clip->length(), 0.5f);
    EXPECT_NEAR(clip->samples()[25], 1.0f, 1e-5f); // a quarter of the first 10 Hz period
    // A sample rate of zero gives no clip.
    EXPECT_EQ(AudioClip::FromSamples("Bad", {0.0f}, 0), nullptr);
}

} // namespace
} // namespace engine
