#include "engine/core/FileReader.h"

#include <cerrno>
#include <cstring>
#include <fstream>

namespace engine {

namespace {

class PlainFileReader final : public FileReader {
public:
    bool Read(const std::filesystem::path& path, std::string& out, std::string* error,
              std::size_t maxBytes) const override {
        auto fail = [&](const std::string& why, const char* what = "read") {
            if (error) *error = std::string("cannot ") + what + " '" + path.string() + "': " + why;
            return false;
        };
        errno = 0;
        std::ifstream file(path, std::ios::binary | std::ios::ate);
        if (!file) return fail(std::strerror(errno), "open");
        const std::streamoff size = file.tellg();
        if (size < 0) return fail("size unknown");
        if (static_cast<unsigned long long>(size) > maxBytes)
            return fail("longer than " + std::to_string(maxBytes) + " bytes");
        out.assign(static_cast<std::size_t>(size), '\0');
        file.seekg(0);
        if (size > 0 && !file.read(out.data(), size)) return fail("read failed");
        return true;
    }
};

std::shared_ptr<const FileReader>& Installed() {
    static std::shared_ptr<const FileReader> reader;
    return reader;
}

}  // namespace

const FileReader& FileReader::Plain() {
    static const PlainFileReader plain;
    return plain;
}

const FileReader& FileReader::Current() {
    const auto& installed = Installed();
    return installed ? *installed : Plain();
}

void FileReader::Install(std::shared_ptr<const FileReader> reader) { Installed() = std::move(reader); }

}  // namespace engine
