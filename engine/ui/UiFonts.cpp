#include "engine/ui/UiFonts.h"

#include <imgui.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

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
    const auto& chosen =
        *std::find_if(fonts_.begin(), fonts_.end() - 1, [&](const auto& entry) { return entry.first >= pixelSize; });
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
