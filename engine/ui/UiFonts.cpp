#include "engine/ui/UiFonts.h"

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"
#include "engine/render/GlUiRenderer.h"

namespace engine {
namespace {

// Texels between two glyphs of the atlas: room for both rims and the filtering between them.
constexpr int kRimPadding = 2 * (GlUiRenderer::kRimReach + 1);

// ranges_ holds unsigned short and reaches ImGui through a cast to ImWchar, which works only while
// both have the same width.
static_assert(sizeof(ImWchar) == sizeof(unsigned short), "the atlas is built with 16-bit glyph ranges");

// Reads `path` as given when it is absolute or no folders are named, else from the first of `dirs` that
// has it. `tried` lists every path that failed, with why, for the one log line.
bool ReadFont(const std::string& path, const std::vector<std::string>& dirs, std::string& out, std::string& tried) {
    std::vector<std::filesystem::path> candidates;
    if (std::filesystem::path(path).is_absolute() || dirs.empty()) {
        candidates.emplace_back(path);
    } else {
        for (const std::string& dir : dirs) candidates.push_back(std::filesystem::path(dir) / path);
    }
    tried.clear();
    for (const auto& candidate : candidates) {
        std::string error;
        if (FileReader::Current().Read(candidate, out, &error) && !out.empty()) return true;
        if (error.empty()) error = "'" + candidate.string() + "' is empty";
        tried += (tried.empty() ? "" : "; ") + error;
    }
    out.clear();
    return false;
}

void AddGlyphSource(ImFontGlyphRangesBuilder& builder, const std::string& source) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    // Only a folder on the file system can be listed; anything else is one file for the reader.
    if (fs::is_directory(source, ec)) {
        for (const auto& entry : fs::directory_iterator(source, ec))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
    } else {
        files.emplace_back(source);
    }
    for (const auto& file : files) {
        std::string text;
        std::string error;
        if (!FileReader::Current().Read(file, text, &error)) {
            Log::Warning("UI font: glyph source unusable ({}); its characters may be missing", error);
            continue;
        }
        builder.AddText(text.c_str(), text.c_str() + text.size());
    }
}

}  // namespace

std::vector<std::string> UiFontSettings::BuildFontDirs() {
#ifdef DEEPISLE_BUILD_FONT_DIR
    return {DEEPISLE_BUILD_FONT_DIR};
#else
    return {};
#endif
}

UiFonts::UiFonts(const UiFontSettings& settings) : settings_(settings), atlas_(std::make_unique<ImFontAtlas>()) {
    ImFontGlyphRangesBuilder builder;
    builder.AddRanges(atlas_->GetGlyphRangesDefault());
    static const ImWchar kPunctuation[] = {0x2000, 0x206F, 0x3000, 0x303F, 0xFF00, 0xFFEF, 0};
    builder.AddRanges(kPunctuation);
    if (settings.commonChinese) builder.AddRanges(atlas_->GetGlyphRangesChineseSimplifiedCommon());
    for (const auto& source : settings.glyphSources) AddGlyphSource(builder, source);
    for (const auto& text : settings.glyphTexts) builder.AddText(text.c_str(), text.c_str() + text.size());
    ImVector<ImWchar> ranges;
    builder.BuildRanges(&ranges);
    ranges_.assign(ranges.begin(), ranges.end());
    for (size_t i = 0; i + 1 < ranges_.size(); i += 2) glyphCount_ += size_t(ranges_[i + 1]) - ranges_[i] + 1;

    std::string tried;
    if (!ReadFont(settings.fontPath, settings.fontDirs, fontData_, tried)) {
        Log::Error("UI font '{}' not found ({}); using the built-in font, which has no Chinese glyphs",
                   settings.fontPath, tried);
    } else {
        for (const std::string& path : settings.fallbackFontPaths) {
            std::string more;
            if (!ReadFont(path, settings.fontDirs, more, tried)) {
                Log::Warning("UI font: fallback font '{}' not found ({}); the signs only it has may be missing", path,
                             tried);
                continue;
            }
            fallbackData_.push_back(std::move(more));
        }
        atlas_->TexGlyphPadding = kRimPadding;
        std::vector<float> sizes = settings.bakeSizes;
        if (sizes.empty()) sizes.push_back(32.0f);
        std::sort(sizes.begin(), sizes.end());
        for (float size : sizes) {
            ImFontConfig config;
            config.FontDataOwnedByAtlas = false;
            config.FontNo = settings.fontIndex;
            // CJK glyphs are dense: horizontal oversampling would triple the atlas for little gain.
            config.OversampleH = 1;
            config.OversampleV = 1;
            config.PixelSnapH = true;
            ImFont* font = atlas_->AddFontFromMemoryTTF(fontData_.data(), static_cast<int>(fontData_.size()), size,
                                                        &config, reinterpret_cast<const ImWchar*>(ranges_.data()));
            if (!font) continue;
            fonts_.emplace_back(size, font);
            // Merged into the same face: a glyph the first font has is never replaced.
            for (auto& more : fallbackData_) {
                ImFontConfig merge = config;
                merge.FontNo = 0;
                merge.MergeMode = true;
                atlas_->AddFontFromMemoryTTF(more.data(), static_cast<int>(more.size()), size, &merge,
                                             reinterpret_cast<const ImWchar*>(ranges_.data()));
            }
        }
        if (fonts_.empty() || !atlas_->Build()) {
            Log::Warning("UI font '{}' could not be rasterised; using the built-in font, which has no Chinese glyphs",
                         settings.fontPath);
            fonts_.clear();
            atlas_->Clear();
        }
    }
    if (fonts_.empty()) {
        fallback_ = true;
        atlas_->TexGlyphPadding = kRimPadding;
        ImFont* font = atlas_->AddFontDefault();
        fonts_.emplace_back(font->FontSize, font);
        atlas_->Build();
    }
    const auto started = std::chrono::steady_clock::now();
    BakeRims();
    Log::Info(
        "UI font atlas: {} glyphs, {}x{} texels, rims baked in {} ms", glyphCount_, atlas_->TexWidth, atlas_->TexHeight,
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started).count());
}

void UiFonts::BakeRims() {
    unsigned char* alpha = nullptr;
    int width = 0;
    int height = 0;
    atlas_->GetTexDataAsAlpha8(&alpha, &width, &height);
    if (!alpha || width <= 0 || height <= 0) return;
    // A border as wide as a rim reaches, so the glyphs along the atlas' edges get their whole rim too.
    constexpr int border = GlUiRenderer::kRimReach + 1;
    const int w = width + 2 * border;
    const int h = height + 2 * border;
    const auto count = static_cast<size_t>(w) * static_cast<size_t>(h);
    std::vector<unsigned char> coverage(count, 0);
    for (int y = 0; y < height; ++y)
        std::memcpy(&coverage[static_cast<size_t>(y + border) * w + border], alpha + static_cast<size_t>(y) * width,
                    static_cast<size_t>(width));

    // The distance to the nearest glyph edge, from the coverage: a texel of coverage c lies 0.5 - c
    // texels outside the edge. Two sweeps pass on each texel's nearest edge texel to its neighbours
    // (dead reckoning), close enough to exact for the few texels a rim spans.
    constexpr float kFar = 1e6f;
    std::vector<float> distance(count, kFar);
    std::vector<int> nearest(count, -1);
    for (size_t i = 0; i < count; ++i)
        if (coverage[i] > 0) {
            distance[i] = 0.5f - coverage[i] / 255.0f;
            nearest[i] = static_cast<int>(i);
        }
    auto bias = [&](int seed) { return 0.5f - coverage[static_cast<size_t>(seed)] / 255.0f; };
    auto relax = [&](int x, int y, int dx, int dy) {
        if (coverage[static_cast<size_t>(y) * w + x] == 255) return;  // its own edge is the nearest
        const int nx = x + dx;
        const int ny = y + dy;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h) return;
        const size_t from = static_cast<size_t>(ny) * w + nx;
        const int seed = nearest[from];
        // A neighbour beyond the reach (and a bit) cannot bring a seed within it.
        if (seed < 0 || distance[from] > static_cast<float>(GlUiRenderer::kRimReach) + 1.5f) return;
        const float sx = static_cast<float>(seed % w - x);
        const float sy = static_cast<float>(seed / w - y);
        const float d = std::sqrt(sx * sx + sy * sy) + bias(seed);
        const size_t at = static_cast<size_t>(y) * w + x;
        if (d < distance[at]) {
            distance[at] = d;
            nearest[at] = seed;
        }
    };
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            relax(x, y, -1, -1);
            relax(x, y, 0, -1);
            relax(x, y, 1, -1);
            relax(x, y, -1, 0);
        }
        for (int x = w - 1; x >= 0; --x) relax(x, y, 1, 0);
    }
    for (int y = h - 1; y >= 0; --y) {
        for (int x = w - 1; x >= 0; --x) {
            relax(x, y, 1, 1);
            relax(x, y, 0, 1);
            relax(x, y, -1, 1);
            relax(x, y, 1, 0);
        }
        for (int x = 0; x < w; ++x) relax(x, y, -1, 0);
    }

    auto* rgba = static_cast<unsigned char*>(IM_ALLOC(count * 4));
    auto* plain = static_cast<unsigned char*>(IM_ALLOC(count));
    constexpr float reach = static_cast<float>(GlUiRenderer::kRimReach);
    for (size_t i = 0; i < count; ++i) {
        const float near = 1.0f - std::clamp(distance[i], 0.0f, reach) / reach;
        rgba[i * 4 + 0] = static_cast<unsigned char>(near * 255.0f + 0.5f);
        rgba[i * 4 + 1] = 255;
        rgba[i * 4 + 2] = 255;
        rgba[i * 4 + 3] = coverage[i];
        plain[i] = coverage[i];
    }
    // The atlas now has the bordered pixels; every coordinate into it moves by the border.
    IM_FREE(atlas_->TexPixelsAlpha8);
    IM_FREE(atlas_->TexPixelsRGBA32);
    atlas_->TexPixelsAlpha8 = plain;
    atlas_->TexPixelsRGBA32 = reinterpret_cast<unsigned int*>(rgba);
    const ImVec2 oldScale = atlas_->TexUvScale;
    atlas_->TexWidth = w;
    atlas_->TexHeight = h;
    atlas_->TexUvScale = ImVec2(1.0f / static_cast<float>(w), 1.0f / static_cast<float>(h));
    auto move = [&](float& u, float& v) {
        u = (u / oldScale.x + border) * atlas_->TexUvScale.x;
        v = (v / oldScale.y + border) * atlas_->TexUvScale.y;
    };
    move(atlas_->TexUvWhitePixel.x, atlas_->TexUvWhitePixel.y);
    for (ImVec4& line : atlas_->TexUvLines) {
        move(line.x, line.y);
        move(line.z, line.w);
    }
    for (ImFontAtlasCustomRect& rect : atlas_->CustomRects) {
        rect.X = static_cast<unsigned short>(rect.X + border);
        rect.Y = static_cast<unsigned short>(rect.Y + border);
    }
    for (ImFont* font : atlas_->Fonts)
        for (ImFontGlyph& glyph : font->Glyphs) {
            move(glyph.U0, glyph.V0);
            move(glyph.U1, glyph.V1);
        }
}

UiFonts::~UiFonts() = default;

std::shared_ptr<UiFonts> UiFonts::Shared(const UiFontSettings& settings) {
    // Kept for the whole process: tests and tools make many runtimes and the atlas takes tens of ms.
    static std::shared_ptr<UiFonts> cache;
    // One atlas is cached at a time. Other settings replace it, while holders of the old one keep
    // it alive through their own pointer.
    if (!cache || cache->settings() != settings) cache = std::make_shared<UiFonts>(settings);
    return cache;
}

ImFont* UiFonts::Pick(float pixelSize, float& scale) const {
    const auto& chosen =
        *std::find_if(fonts_.begin(), fonts_.end() - 1, [&](const auto& entry) { return entry.first >= pixelSize; });
    ImFont* font = chosen.second;
    scale = font->FontSize > 0.0f ? pixelSize / font->FontSize : 1.0f;
    return font;
}

bool UiFonts::HasGlyph(char32_t codepoint) const {
    // The cast below would wrap larger values, so U+10041 would be looked up as U+0041.
    if (codepoint > 0xFFFF) return false;
    return fonts_.back().second->FindGlyphNoFallback(static_cast<ImWchar>(codepoint)) != nullptr;
}

void UiFonts::NoteMissing(char32_t codepoint) {
    // A text set without its glyph source would otherwise log a line per character.
    constexpr size_t kMaxWarnings = 8;
    // Eight characters get a line each; the ninth insert makes the size 9 and logs the closing
    // line, after which this test returns at once.
    if (warned_.size() > kMaxWarnings || !warned_.insert(codepoint).second) return;
    if (warned_.size() > kMaxWarnings) {
        Log::Warning("UI font: more characters lack glyphs; further ones are not logged");
        return;
    }
    Log::Warning("UI font has no glyph for U+{:04X}; add the text to the font's glyph sources",
                 static_cast<uint32_t>(codepoint));
}

}  // namespace engine
