#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::string U16(uint16_t v) { return {char(v & 0xFF), char(v >> 8)}; }
std::string U32(uint32_t v) { return {char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; }

// The defaults describe 16-bit mono PCM but hold no samples, so a test that expects a clip must
// fill in data.
struct WavLayout {
    uint16_t format = 1;
    uint16_t channels = 1;
    uint32_t rate = 22050;
    uint16_t bits = 16;
    std::string data;
    std::string extraChunk;  // placed before "fmt "
};

std::string Build(const WavLayout& w) {
    std::string fmtBody = U16(w.format) + U16(w.channels) + U32(w.rate) + U32(w.rate * w.channels * w.bits / 8) +
                          U16(static_cast<uint16_t>(w.channels * w.bits / 8)) + U16(w.bits);
    std::string body = "WAVE" + w.extraChunk + "fmt " + U32(static_cast<uint32_t>(fmtBody.size())) + fmtBody + "data" +
                       U32(static_cast<uint32_t>(w.data.size())) + w.data;
    return "RIFF" + U32(static_cast<uint32_t>(body.size())) + body;
}

std::string Samples(std::initializer_list<int16_t> values) {
    std::string out;
    for (int16_t v : values) out += U16(static_cast<uint16_t>(v));
    return out;
}

AudioClipPtr Parse(const std::string& bytes) {
    return WavReader::Parse(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), "clip",
                            "test.wav");
}

TEST(WavReader, ReadsMonoSamplesAndRate) {
    WavLayout w;
    w.data = Samples({0, 32767, -32768, 5});
    AudioClipPtr clip = Parse(Build(w));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Samples(), (std::vector<int16_t>{0, 32767, -32768, 5}));
    EXPECT_EQ(clip->SampleRate(), 22050);
    EXPECT_FLOAT_EQ(clip->Length(), 4.0f / 22050.0f);
}

TEST(WavReader, MixesStereoDownAndSkipsUnknownOddChunks) {
    WavLayout w;
    w.channels = 2;
    // Each left and right pair is averaged: 100 and 300 give 200. The last pair sums to 65534,
    // which does not fit in 16 bits, so the mixing needs a wider type.
    w.data = Samples({100, 300, -1000, -2000, 32767, 32767});
    w.extraChunk = "LIST" + U32(3) + "abc" + std::string(1, '\0');  // odd size: padded to even
    AudioClipPtr clip = Parse(Build(w));
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Samples(), (std::vector<int16_t>{200, -1500, 32767}));
}

TEST(WavReader, ExtensibleFormatWithPcmSubtypeIsRead) {
    std::string fmtBody = U16(0xFFFE) + U16(1) + U32(8000) + U32(16000) + U16(2) + U16(16) + U16(22) + U16(16) +
                          U32(4) + U16(1) + std::string(14, '\0');
    std::string data = Samples({1, 2});
    std::string body = "WAVEfmt " + U32(static_cast<uint32_t>(fmtBody.size())) + fmtBody + "data" + U32(4) + data;
    AudioClipPtr clip = Parse("RIFF" + U32(static_cast<uint32_t>(body.size())) + body);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Samples(), (std::vector<int16_t>{1, 2}));
}

struct BadCase {
    const char* name;
    std::string bytes;
    const char* reason;
};

class WavReaderRejects : public ::testing::TestWithParam<BadCase> {};

TEST_P(WavReaderRejects, WithOneClearWarning) {
    LogCapture log;
    EXPECT_EQ(Parse(GetParam().bytes), nullptr);
    // Counts all captured lines, so a second message about the same file would fail too.
    EXPECT_EQ(log.Lines().size(), 1u);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "test.wav"));
    EXPECT_TRUE(log.Contains(GetParam().reason));
}

WavLayout With(auto change) {
    WavLayout w;
    // Samples are present so that the rejection comes from the changed field and not from missing
    // data.
    w.data = Samples({1, 2, 3});
    change(w);
    return w;
}

// NoData cuts after the 12-byte RIFF header, the 8-byte chunk header and the 16-byte format body,
// just before the data chunk. NoFormat has a data chunk with no format chunk ahead of it.
INSTANTIATE_TEST_SUITE_P(
    Cases, WavReaderRejects,
    ::testing::Values(BadCase{"Empty", "", "RIFF/WAVE"}, BadCase{"NotRiff", "OggS0000WAVEfmt ", "RIFF/WAVE"},
                      BadCase{"EightBit", Build(With([](WavLayout& w) { w.bits = 8; })), "8 bits"},
                      BadCase{"Float", Build(With([](WavLayout& w) { w.format = 3; })), "not PCM"},
                      BadCase{"SixChannels", Build(With([](WavLayout& w) { w.channels = 6; })), "6 channels"},
                      BadCase{"ZeroRate", Build(With([](WavLayout& w) { w.rate = 0; })), "sample rate"},
                      BadCase{"NoData", Build(WavLayout{}).substr(0, 12 + 8 + 16), "no data"},
                      BadCase{"NoFormat", "RIFF" + U32(12) + "WAVEdata" + U32(0), "no format"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(WavReader, TruncatedDataKeepsWholeFrames) {
    WavLayout w;
    w.data = Samples({10, 20, 30});
    std::string bytes = Build(w);
    // The header still declares 6 data bytes while 3 remain, so the parser must go by what is
    // there.
    bytes.resize(bytes.size() - 3);  // half of the second sample and all of the third gone
    AudioClipPtr clip = Parse(bytes);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->Samples(), (std::vector<int16_t>{10}));
}

TEST(WavReader, MissingFileIsLoggedNotFatal) {
    LogCapture log;
    EXPECT_EQ(WavReader::Load("/nonexistent/dir/x.wav", "x"), nullptr);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "/nonexistent/dir/x.wav"));
}

}  // namespace
}  // namespace engine
