#include "engine/ui/UiFonts.h"

#include <imgui.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

static_assert(sizeof(ImWchar) == sizeof(unsigned short), "the atlas is built with 16-bit glyph ranges");

bool ReadFile(const std::filesystem::path& path, std::string& out) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    std::ostringstream ss;
    ss << in.rdbuf();
    out = ss.str();
    return true;
}

void AddGlyphSource(ImFontGlyphRangesBuilder& builder, const std::string& source) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::vector<fs::path> files;
    if (fs::is_directory(source, ec)) {
        for (const auto& entry : fs::directory_iterator(source, ec))
            if (entry.path().extension() == ".json") files.push_back(entry.path());
        std::sort(files.begin(), files.end());
    } else {
        files.emplace_back(source);
    }
    for (const auto& file : files) {
        std::string text;
        if (!ReadFile(file, text)) {
            Log::Warning("UI font: glyph source '{}' could not be read; its characters may be missing",
                         file.string());
            continue;
        }
        builder.AddText(text.c_str(), text.c_str() + text.size());
    }
}

}  // namespace

UiFonts::UiFonts(const UiFontSettings& settings)
    : settings_(settings), atlas_(std::make_unique<ImFontAtlas>()) {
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

    std::string data;
    if (!ReadFile(settings.fontPath, data) || data.empty()) {
        Log::Warning("UI font '{}' not found; using the built-in font, which has no Chinese glyphs",
                     settings.fontPath);
    } else {
        fontData_.assign(data.begin(), data.end());
        for (const std::string& path : settings.fallbackFontPaths) {
            std::string more;
            if (!ReadFile(path, more) || more.empty()) {
                Log::Warning("UI font: fallback font '{}' not found; the signs only it has may be missing", path);
                continue;
            }
            fallbackData_.emplace_back(more.begin(), more.end());
        }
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
            ImFont* font =
                atlas_->AddFontFromMemoryTTF(fontData_.data(), static_cast<int>(fontData_.size()), size,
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
            Log::Warning(
                "UI font '{}' could not be rasterised; using the built-in font, which has no Chinese glyphs",
                settings.fontPath);
            fonts_.clear();
            atlas_->Clear();
        }
    }
    if (fonts_.empty()) {
        fallback_ = true;
        ImFont* font = atlas_->AddFontDefault();
        fonts_.emplace_back(font->FontSize, font);
        atlas_->Build();
    }
    // Make the pixels now so that a headless frame and the GL upload find a ready atlas.
    unsigned char* pixels = nullptr;
    int width = 0;
    int height = 0;
    atlas_->GetTexDataAsRGBA32(&pixels, &width, &height);
}

UiFonts::~UiFonts() = default;

std::shared_ptr<UiFonts> UiFonts::Shared(const UiFontSettings& settings) {
    // Kept for the whole process: tests and tools make many runtimes and the atlas takes tens of ms.
    static std::shared_ptr<UiFonts> cache;
    if (!cache || cache->settings() != settings) cache = std::make_shared<UiFonts>(settings);
    return cache;
}

ImFont* UiFonts::Pick(float pixelSize, float& scale) const {
    const auto& chosen = *std::find_if(fonts_.begin(), fonts_.end() - 1,
                                       [&](const auto& entry) { return entry.first >= pixelSize; });
    ImFont* font = chosen.second;
    scale = font->FontSize > 0.0f ? pixelSize / font->FontSize : 1.0f;
    return font;
}

bool UiFonts::HasGlyph(char32_t codepoint) const {
    if (codepoint > 0xFFFF) return false;
    return fonts_.back().second->FindGlyphNoFallback(static_cast<ImWchar>(codepoint)) != nullptr;
}

void UiFonts::NoteMissing(char32_t codepoint) {
    // A text set without its glyph source would otherwise log a line per character.
    constexpr size_t kMaxWarnings = 8;
    if (warned_.size() > kMaxWarnings || !warned_.insert(codepoint).second) return;
    if (warned_.size() > kMaxWarnings) {
        Log::Warning("UI font: more characters lack glyphs; further ones are not logged");
        return;
    }
    Log::Warning("UI font has no glyph for U+{:04X}; add the text to the font's glyph sources",
                 static_cast<uint32_t>(codepoint));
}

}  // namespace engine
