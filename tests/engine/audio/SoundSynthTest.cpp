#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>
#include <fstream>

#include "engine/audio/SoundSynth.h"
#include "engine/core/FileReader.h"
#include "engine/core/Log.h"
#include "tests/engine/audio/AudioTestUtil.h"
#include "tests/platform/PackageFileReader.h"

namespace engine {
namespace {

using testing::Peak;
using testing::Rms;
using testing::ToFloat;

TEST(SoundSynth, EveryCueIsAShortAudibleUnclippedClip) {
    SoundSynth synth(22050);
    LogCapture log;
    for (const std::string& cue : SoundSynth::CueNames()) {
        SCOPED_TRACE(cue);
        AudioClipPtr clip = synth.Cue(cue);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->Name(), cue);
        EXPECT_EQ(clip->SampleRate(), 22050);
        EXPECT_GT(clip->Length(), 0.03f);
        EXPECT_LT(clip->Length(), 5.0f);
        const std::vector<float> samples = ToFloat(*clip);
        EXPECT_GT(Rms(samples), 0.02);
        // Just above the 0.9 peak that loud recipes are scaled to, leaving room for 16-bit
        // rounding.
        EXPECT_LE(Peak(samples), 0.91f);
    }
    EXPECT_FALSE(log.Contains(LogLevel::Warning, "SoundSynth"));
}

TEST(SoundSynth, LoopCuesJoinTheirEndsWithoutAClick) {
    SoundSynth synth;
    for (const std::string& cue : SoundSynth::CueNames()) {
        if (!SoundSynth::IsLoopCue(cue)) continue;
        SCOPED_TRACE(cue);
        const std::vector<float> s = ToFloat(*synth.Cue(cue));
        ASSERT_GT(s.size(), 2u);
        // The jump from the last sample back to the first is compared with the largest step inside
        // the clip, so the seam may be no rougher than the sound itself. The extra 1e-4 is about
        // three 16-bit steps of rounding.
        float largestStep = 0.0f;
        for (size_t i = 1; i < s.size(); ++i) largestStep = std::max(largestStep, std::abs(s[i] - s[i - 1]));
        EXPECT_LE(std::abs(s.front() - s.back()), largestStep * 1.01f + 1e-4f);
    }
    EXPECT_TRUE(SoundSynth::IsLoopCue("environmentBase"));
    EXPECT_FALSE(SoundSynth::IsLoopCue("moneyTakeUp"));
}

TEST(SoundSynth, RendersAreRepeatableAndTakesDiffer) {
    SoundSynth synth;
    // Two separate renders must match sample for sample, so any noise in a cue has to be
    // reproducible.
    EXPECT_EQ(synth.Cue("hittingGround")->Samples(), synth.Cue("hittingGround")->Samples());
    AudioClipPtr first = synth.Cue("stickmanStep", 0);
    AudioClipPtr second = synth.Cue("stickmanStep", 1);
    // A take other than 0 shows in the clip's name, in the same form that file names use for
    // takes.
    EXPECT_EQ(second->Name(), "stickmanStep_1");
    EXPECT_NE(first->Samples(), second->Samples());
    EXPECT_NE(synth.Cue("environmentBase", 0)->Samples(), synth.Cue("environmentBase", 2)->Samples());
}

TEST(SoundSynth, PitchSweepRisesAcrossTheLayer) {
    // Count zero crossings in each half: an upward sweep crosses more often later.
    SoundSynth synth(44100);
    SynthLayer layer;
    layer.startHz = 200.0f;
    layer.endHz = 800.0f;
    layer.duration = 1.0f;
    layer.volume = 0.5f;
    const std::vector<float> s = ToFloat(*synth.Render("sweep", SynthRecipe{{layer}, false, 0.0f}));
    auto crossings = [&](size_t from, size_t to) {
        int n = 0;
        // Adds one whenever two neighbouring samples differ in sign.
        for (size_t i = from + 1; i < to; ++i) n += (s[i - 1] < 0.0f) != (s[i] < 0.0f);
        return n;
    };
    const int early = crossings(0, s.size() / 2);
    const int late = crossings(s.size() / 2, s.size());
    // A linear sweep averages 350 Hz in the first half and 650 Hz in the second, a ratio of about
    // 1.86; an exponential one gives 2. Both clear 1.7.
    EXPECT_GT(late, early * 1.7);
    EXPECT_EQ(s.size(), 44100u);
}

TEST(SoundSynth, LoudRecipesAreScaledBelowClipping) {
    SoundSynth synth;
    SynthLayer loud;
    loud.wave = Waveform::Square;
    loud.volume = 3.0f;
    loud.duration = 0.1f;
    // Two equal square layers at volume 3 can add up to 6, far above full scale, so the mix has to
    // be scaled down as a whole.
    const std::vector<float> s = ToFloat(*synth.Render("loud", SynthRecipe{{loud, loud}, false, 0.0f}));
    EXPECT_NEAR(Peak(s), 0.9f, 0.01f);
}

TEST(SoundSynth, UnknownCueWarnsOnceAndStillGivesASound) {
    SoundSynth synth;
    LogCapture log;
    AudioClipPtr a = synth.Cue("noSuchCue");
    AudioClipPtr b = synth.Cue("noSuchCue");
    ASSERT_NE(a, nullptr);
    EXPECT_GT(a->SampleCount(), 0u);
    // The synthesiser remembers which unknown names it has reported, so a cue requested repeatedly
    // does not flood the log.
    EXPECT_EQ(log.Count("noSuchCue"), 1u);
}

class SoundSynthLoad : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run in parallel out of each other's files.
        dir = std::filesystem::temp_directory_path() / ("deepisle_sounds_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    void Write(const std::string& file, const std::string& bytes) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a test loads it. Binary mode prevents newline translation.
        std::ofstream(dir / file, std::ios::binary) << bytes;
    }

    std::filesystem::path dir;
};

// Builds a minimal 16-bit PCM file with little-endian fields. The RIFF size counts what follows
// it: 36 header bytes plus the data, so three samples give 42.
std::string MonoWav(const std::vector<int16_t>& samples, uint32_t rate) {
    auto u32 = [](uint32_t v) { return std::string{char(v), char(v >> 8), char(v >> 16), char(v >> 24)}; };
    auto u16 = [](uint16_t v) { return std::string{char(v), char(v >> 8)}; };
    std::string data;
    for (int16_t s : samples) data += u16(static_cast<uint16_t>(s));
    std::string out = "RIFF" + u32(36 + static_cast<uint32_t>(data.size())) + "WAVE";
    // In order: chunk size, PCM tag, one channel, rate, bytes per second, bytes per frame, bits
    // per sample.
    out += "fmt " + u32(16) + u16(1) + u16(1) + u32(rate) + u32(rate * 2) + u16(2) + u16(16);
    out += "data" + u32(static_cast<uint32_t>(data.size())) + data;
    return out;
}

TEST_F(SoundSynthLoad, ShippedWavWinsOverTheBuiltInSound) {
    Write("moneyTakeUp.wav", MonoWav({100, -200, 300}, 8000));
    Write("stickmanStep_1.wav", MonoWav({7, 8}, 8000));
    SoundSynth synth;
    AudioClipPtr money = synth.Load("moneyTakeUp", dir);
    EXPECT_EQ(money->Samples(), (std::vector<int16_t>{100, -200, 300}));
    EXPECT_EQ(money->SampleRate(), 8000);
    EXPECT_EQ(synth.Load("stickmanStep", dir, 1)->Samples(), (std::vector<int16_t>{7, 8}));
    // Only take 1 has a file here, so take 0 comes from synthesis.
    EXPECT_EQ(synth.Load("stickmanStep", dir, 0)->Samples(), synth.Cue("stickmanStep")->Samples());
}

TEST_F(SoundSynthLoad, MissingOrBrokenFileFallsBackToSynthesis) {
    // The signatures are right, but the four bytes after them are too short for a chunk header.
    Write("gemSelling.wav", "RIFF....WAVEjunk");
    SoundSynth synth;
    LogCapture log;
    EXPECT_EQ(synth.Load("gemSelling", dir)->Samples(), synth.Cue("gemSelling")->Samples());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "gemSelling.wav"));
    // A missing directory is treated like a missing file.
    EXPECT_EQ(synth.Load("oilSelling", dir / "absent")->Samples(), synth.Cue("oilSelling")->Samples());
}

// A phone's sounds sit in its package: they are read through the installed reader by relative path,
// and a cue nobody shipped is not worth a log line.
TEST(SoundSynthPackage, ShippedWavsAreReadThroughTheInstalledReader) {
    auto package = std::make_shared<testing_support::PackageFileReader>();
    package->Add("sounds/moneyTakeUp.wav", MonoWav({5, -6, 7}, 11025));
    package->Add("sounds/gemSelling.wav", "RIFF....WAVEjunk");
    FileReader::Install(package);
    SoundSynth synth;
    LogCapture log;
    const AudioClipPtr money = synth.Load("moneyTakeUp", "sounds");
    const AudioClipPtr oil = synth.Load("oilSelling", "sounds");
    const AudioClipPtr gem = synth.Load("gemSelling", "sounds");
    FileReader::Install(nullptr);
    EXPECT_EQ(money->Samples(), (std::vector<int16_t>{5, -6, 7}));
    EXPECT_EQ(money->SampleRate(), 11025);
    EXPECT_EQ(oil->Samples(), synth.Cue("oilSelling")->Samples());
    EXPECT_FALSE(log.Contains("oilSelling"));
    EXPECT_EQ(gem->Samples(), synth.Cue("gemSelling")->Samples());
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "sounds/gemSelling.wav"));
    EXPECT_EQ(package->misses(), std::vector<std::string>{"sounds/oilSelling.wav"});
}

}  // namespace
}  // namespace engine
