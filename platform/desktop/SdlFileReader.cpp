#include "platform/desktop/SdlFileReader.h"

#include <SDL.h>

#include <cerrno>
#include <cstring>

namespace platform {

bool SdlFileReader::Read(const std::filesystem::path& path, std::string& out, std::string* error,
                         std::size_t maxBytes) const {
    auto fail = [&](const std::string& why, const char* what = "read") {
        if (error) *error = std::string("cannot ") + what + " '" + path.string() + "': " + why;
        return false;
    };
    errno = 0;
    SDL_RWops* file = SDL_RWFromFile(path.c_str(), "rb");
    // A file on disk fails with the system's reason; SDL's own text repeats the path.
    if (file == nullptr) return fail(errno != 0 ? std::strerror(errno) : SDL_GetError(), "open");
    const Sint64 size = SDL_RWsize(file);
    if (size < 0) {
        SDL_RWclose(file);
        return fail("size unknown");
    }
    if (static_cast<unsigned long long>(size) > maxBytes) {
        SDL_RWclose(file);
        return fail("longer than " + std::to_string(maxBytes) + " bytes");
    }
    out.assign(static_cast<std::size_t>(size), '\0');
    std::size_t done = 0;
    while (done < out.size()) {
        const std::size_t got = SDL_RWread(file, out.data() + done, 1, out.size() - done);
        if (got == 0) break;
        done += got;
    }
    SDL_RWclose(file);
    if (done != out.size()) return fail("read stopped after " + std::to_string(done) + " bytes");
    return true;
}

}  // namespace platform
