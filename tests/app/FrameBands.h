// The empty-band measure of a frame, for the window tests of the game's look: the tallest run of
// rows that are a near-uniform dark colour (nine in ten of a row's samples within a few percent of
// its median, and that median dark), as a share of the frame's height. Rock, soil, sky, panels and
// lit tunnels all break it; an unlit void or a flat sheet of dark rock does not.
#pragma once

#include <algorithm>
#include <vector>

#include <glm/glm.hpp>

namespace frame_look {

// `pixel(x, y)` gives the colour (0 to 1) at a pixel, y counted from the top; rows from `fromRow`
// to `toRow` are measured.
template <class Pixel>
float TallestDarkBand(int width, int height, int fromRow, int toRow, Pixel pixel) {
    int best = 0, run = 0;
    std::vector<glm::vec3> row;
    std::vector<float> channel;
    for (int y = std::max(0, fromRow); y < std::min(height, toRow); ++y) {
        row.clear();
        for (int x = 0; x < width; x += 4) row.push_back(pixel(x, y));
        glm::vec3 median(0.0f);
        for (int c = 0; c < 3; ++c) {
            channel.clear();
            for (const glm::vec3& v : row) channel.push_back(v[c]);
            std::nth_element(channel.begin(), channel.begin() + channel.size() / 2, channel.end());
            median[c] = channel[channel.size() / 2];
        }
        const auto near = std::count_if(row.begin(), row.end(), [&median](const glm::vec3& v) {
            const glm::vec3 d = glm::abs(v - median);
            return std::max({d.x, d.y, d.z}) < 0.03f;
        });
        const bool empty =
            near >= static_cast<long>(row.size()) * 9 / 10 && (median.x + median.y + median.z) / 3.0f < 0.25f;
        run = empty ? run + 1 : 0;
        best = std::max(best, run);
    }
    return static_cast<float>(best) / static_cast<float>(height);
}

}  // namespace frame_look
