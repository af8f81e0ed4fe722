#include "tests/app/shots/ShotFrames.h"

#include <unistd.h>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace shots {
namespace {

namespace fs = std::filesystem;

float Largest(const glm::vec3& v) { return std::max({v.x, v.y, v.z}); }

// Screen pixels per pixel of a 720-wide portrait phone: the HUD scales with the screen's short side.
float HudScale(const Frame& frame) { return static_cast<float>(std::min(frame.width, frame.height)) / 720.0f; }

bool UnderHud(const Frame& frame, int x, int y) {
    const float k = HudScale(frame);
    const bool counters = x < 320 * k && y < 260 * k;
    const bool buttons = x > frame.width - 280 * k && y < 170 * k;
    return counters || buttons;
}

}  // namespace

glm::vec3 Frame::At(int x, int y) const {
    const unsigned char* p = pixels.get() + (static_cast<size_t>(y) * width + x) * 3;
    return glm::vec3(p[0], p[1], p[2]) / 255.0f;
}

ShotFrames::ShotFrames(const std::string& test) {
    dir_ = (fs::temp_directory_path() / ("deepisle-shots-" + std::to_string(getpid()) + "-" + test)).string();
    fs::remove_all(dir_);
    fs::create_directories(dir_);
}

ShotFrames::~ShotFrames() {
    if (!std::getenv("DEEPISLE_KEEP_SHOTS")) fs::remove_all(dir_);
}

Run ShotFrames::Shot(const std::string& name, const std::string& size, int frames, const std::string& input,
                     const std::string& lang, const std::string& extra, const std::string& data,
                     const std::string& runner) const {
    const fs::path folder = data.empty() ? fs::path(dir_) / name : fs::path(data);
    const fs::path shot = fs::path(dir_) / (name + ".png");
    if (data.empty()) fs::remove_all(folder);
    fs::remove(shot);
    std::string script;
    if (!input.empty()) {
        const fs::path scripts = fs::path(DEEPISLE_SOURCE_DIR) / "scripts" / "shots.d";
        const fs::path sized = scripts / (input + "." + size + ".txt");
        script = " --input-script " + (fs::exists(sized) ? sized : scripts / (input + ".txt")).string();
    }
    const std::string locale = lang == "zh" ? "zh_CN.UTF-8" : "en_US.UTF-8";
    const std::string command = "LANG=" + locale + " LC_ALL=" + locale + " " + runner + " " + DEEPISLE_GAME +
                                " --window " + size + " --fps 60 --seed 3 --frames " + std::to_string(frames) + script +
                                " " + extra + " --log-level error --data-dir " + folder.string() + " --screenshot " +
                                shot.string() + " > " + (fs::path(dir_) / (name + ".out")).string() + " 2>&1";
    Run run;
    const int status = std::system(command.c_str());
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    int channels = 0;
    run.frame.pixels = {stbi_load(shot.c_str(), &run.frame.width, &run.frame.height, &channels, 3), stbi_image_free};
    std::ifstream log(folder / "deepisle.log");
    run.log.assign(std::istreambuf_iterator<char>(log), std::istreambuf_iterator<char>());
    return run;
}

double TallestFlatBand(const Frame& frame) {
    constexpr float kTolerance = 0.05f;
    int tallest = 0, band = 0;
    glm::vec3 bandColour(-1.0f);
    std::vector<glm::vec3> row;
    for (int y = 0; y < frame.height; ++y) {
        row.clear();
        for (int x = 0; x < frame.width; x += 3)
            if (!UnderHud(frame, x, y)) row.push_back(frame.At(x, y));
        glm::vec3 median(0.0f);
        for (int c = 0; c < 3; ++c) {
            std::vector<float> channel;
            for (const glm::vec3& p : row) channel.push_back(p[c]);
            std::nth_element(channel.begin(), channel.begin() + channel.size() / 2, channel.end());
            median[c] = channel[channel.size() / 2];
        }
        const auto near = std::count_if(row.begin(), row.end(),
                                        [&](const glm::vec3& p) { return Largest(glm::abs(p - median)) < kTolerance; });
        const bool flat = near >= static_cast<long>(row.size() * 97 / 100);
        if (flat && band > 0 && Largest(glm::abs(median - bandColour)) < kTolerance) {
            ++band;
        } else if (flat) {
            band = 1;
            bandColour = median;
        } else {
            band = 0;
        }
        tallest = std::max(tallest, band);
    }
    return frame.height ? static_cast<double>(tallest) / frame.height : 0.0;
}

double ShareNear(const Frame& frame, glm::vec4 rect, const glm::vec3& colour, float tolerance) {
    int hits = 0, total = 0;
    for (int y = static_cast<int>(rect.y * frame.height); y < static_cast<int>(rect.w * frame.height); y += 2)
        for (int x = static_cast<int>(rect.x * frame.width); x < static_cast<int>(rect.z * frame.width); x += 2) {
            ++total;
            if (Largest(glm::abs(frame.At(x, y) - colour)) < tolerance) ++hits;
        }
    return total ? static_cast<double>(hits) / total : 0.0;
}

double StillShown(const Frame& before, const Frame& after, const glm::vec3& colour, float tolerance) {
    if (before.width != after.width || before.height != after.height) return 1.0;
    int shown = 0, still = 0;
    for (int y = 0; y < before.height; y += 2)
        for (int x = 0; x < before.width; x += 2)
            if (Largest(glm::abs(before.At(x, y) - colour)) < tolerance) {
                ++shown;
                if (Largest(glm::abs(after.At(x, y) - colour)) < tolerance) ++still;
            }
    return shown ? static_cast<double>(still) / shown : 0.0;
}

double ShareOfFrame(const Frame& frame, const glm::vec3& colour, float tolerance) {
    return ShareNear(frame, {0.0f, 0.0f, 1.0f, 1.0f}, colour, tolerance);
}

int MissingGlyphLines(const std::string& log) {
    std::istringstream lines(log);
    int missing = 0;
    for (std::string line; std::getline(lines, line);)
        if (line.find("has no glyph for U+") != std::string::npos) ++missing;
    return missing;
}

}  // namespace shots
