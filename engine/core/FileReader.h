// FileReader: how the game reads its content and small data files. The platform installs its reader at
// start-up (a phone reads content out of its package); until then files are read from the file system.
// Reads happen on the main thread during loads.
#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

namespace engine {

class FileReader {
public:
    // No content or settings file comes near this; a larger one is refused rather than read whole.
    static constexpr std::size_t kMaxBytes = 16u << 20;

    virtual ~FileReader() = default;

    // Reads the whole file into `out`. False with one line in `error` when it cannot be opened
    // ("cannot open '<path>': <why>") or read, or is longer than `maxBytes` ("cannot read '<path>': ...").
    virtual bool Read(const std::filesystem::path& path, std::string& out, std::string* error,
                      std::size_t maxBytes = kMaxBytes) const = 0;

    // The installed reader, or the plain file-system one.
    static const FileReader& Current();
    // nullptr restores the plain reader.
    static void Install(std::shared_ptr<const FileReader> reader);
    // The plain file-system reader itself (headless tools, and a platform's fallback).
    static const FileReader& Plain();
};

}  // namespace engine
