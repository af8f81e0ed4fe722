// WavReader: reads a RIFF/WAVE file of 16-bit PCM (mono or stereo, stereo mixed down) into an AudioClip.
// Stateless; used by SoundSynth when a sound file is shipped in place of a synthesised cue.
#pragma once

#include <filesystem>
#include <span>
#include <string>

#include "engine/audio/AudioClip.h"

namespace engine {

class WavReader {
public:
    // Read through the installed FileReader (a phone's package included). Null, with one log line naming
    // the file and the reason, when the file cannot be read or is not PCM16; `quietIfAbsent` drops that
    // line for a file that cannot be opened at all (an optional sound nobody shipped).
    static AudioClipPtr Load(const std::filesystem::path& file, std::string name, bool quietIfAbsent = false);
    // `source` names the data in log lines.
    static AudioClipPtr Parse(std::span<const unsigned char> bytes, std::string name, std::string_view source);
};

}  // namespace engine
