#include "engine/audio/WavReader.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

uint16_t U16(const unsigned char* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t U32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) | (static_cast<uint32_t>(p[2]) << 16) |
           (static_cast<uint32_t>(p[3]) << 24);
}

constexpr uint16_t kFormatPcm = 1;
constexpr uint16_t kFormatExtensible = 0xFFFE;

}  // namespace

AudioClipPtr WavReader::Load(const std::filesystem::path& file, std::string name, bool quietIfAbsent) {
    std::string bytes;
    std::string error;
    if (!FileReader::Current().Read(file, bytes, &error, FileReader::kMaxBytes)) {
        // A reader cannot tell "absent" from "unopenable"; both are "cannot open" (FileReader.h).
        if (!(quietIfAbsent && error.starts_with("cannot open"))) Log::Warning("WavReader: {}", error);
        return nullptr;
    }
    return Parse(std::span(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()), std::move(name),
                 file.string());
}

AudioClipPtr WavReader::Parse(std::span<const unsigned char> bytes, std::string name, std::string_view source) {
    auto fail = [&](std::string_view why) -> AudioClipPtr {
        Log::Warning("WavReader: '{}' not loaded: {}", source, why);
        return nullptr;
    };
    if (bytes.size() < 12 || std::memcmp(bytes.data(), "RIFF", 4) != 0 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0)
        return fail("not a RIFF/WAVE file");

    bool haveFormat = false;
    uint16_t channels = 0;
    uint32_t sampleRate = 0;
    const unsigned char* data = nullptr;
    size_t dataSize = 0;
    size_t pos = 12;
    while (pos + 8 <= bytes.size()) {
        const unsigned char* chunk = bytes.data() + pos;
        const size_t size = U32(chunk + 4);
        const size_t available = bytes.size() - pos - 8;
        const size_t body = size < available ? size : available;  // a truncated last chunk keeps what is there
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (body < 16) return fail("format chunk too short");
            uint16_t format = U16(chunk + 8);
            channels = U16(chunk + 10);
            sampleRate = U32(chunk + 12);
            const uint16_t bits = U16(chunk + 22);
            if (format == kFormatExtensible && body >= 26) format = U16(chunk + 8 + 24);
            if (format != kFormatPcm) return fail(fmt::format("sample format {} is not PCM", format));
            if (bits != 16) return fail(fmt::format("{} bits per sample, only 16 are read", bits));
            if (channels != 1 && channels != 2) return fail(fmt::format("{} channels, only 1 or 2", channels));
            if (sampleRate == 0 || sampleRate > 384000) return fail(fmt::format("sample rate {}", sampleRate));
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            data = chunk + 8;
            dataSize = body;
        }
        pos += 8 + size + (size & 1);  // chunks are padded to an even length
    }
    if (!haveFormat) return fail("no format chunk");
    if (!data) return fail("no data chunk");

    const size_t frameBytes = 2u * channels;
    const size_t frames = dataSize / frameBytes;
    std::vector<int16_t> samples(frames);
    for (size_t i = 0; i < frames; ++i) {
        const unsigned char* frame = data + i * frameBytes;
        if (channels == 1) {
            samples[i] = static_cast<int16_t>(U16(frame));
        } else {
            const int left = static_cast<int16_t>(U16(frame));
            const int right = static_cast<int16_t>(U16(frame + 2));
            samples[i] = static_cast<int16_t>((left + right) / 2);
        }
    }
    return AudioClip::FromPcm16(std::move(name), static_cast<int>(sampleRate), std::move(samples));
}

}  // namespace engine
