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
    // Null (with one log line naming the file and the reason) when the file is absent or not readable PCM16.
    static AudioClipPtr Load(const std::filesystem::path& file, std::string name);
    // `source` names the data in log lines.
    static AudioClipPtr Parse(std::span<const unsigned char> bytes, std::string name,
                              std::string_view source);
};

}  // namespace engine
