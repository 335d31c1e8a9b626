#pragma once
// FontAtlas: one TrueType font baked once into a single-channel texture (Latin-1 and the common
// punctuation, at 48 px) and drawn at any size from it. It gives the text layout its measures and
// each glyph's quad; letters it lacks draw as '?'.
//
//   auto font = FontAtlas::load("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
//   if (!font) log.warning(font.error());
//   TextLayout layout = layoutText(text, rect, size, alignment, wrap, font->measures());

#include "platform/render/TextLayout.h"

#include <glm/vec2.hpp>

#include <filesystem>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace qf {

struct GlyphQuad {
    glm::vec2 min{0.0f}, max{0.0f};     ///< relative to the pen on the baseline, y up, for size 1
    glm::vec2 uvMin{0.0f}, uvMax{0.0f}; ///< in the atlas, v up
    float advance = 0.0f;               ///< for size 1
};

class FontAtlas {
public:
    static constexpr float bakeSize = 48.0f; ///< pixels
    static constexpr int atlasSize = 1024;

    static std::variant<std::unique_ptr<FontAtlas>, std::string> load(const std::filesystem::path& file);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    const FontMeasures& measures() const { return measures_; }
    const GlyphQuad& glyph(char32_t c) const;
    unsigned texture() const { return texture_; }

private:
    FontAtlas() = default;
    struct Range {
        char32_t first;
        std::size_t offset; ///< into glyphs_
        std::size_t count;
    };

    std::vector<Range> ranges_;
    std::vector<GlyphQuad> glyphs_;
    GlyphQuad missing_;
    FontMeasures measures_;
    unsigned texture_ = 0;
};

} // namespace qf
