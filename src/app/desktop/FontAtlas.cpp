/*
 * Turns a TrueType file into an atlas texture plus the numbers needed to place text. load() packs
 * the glyphs of codeRanges into a bitmap in memory, scales their quads to size 1 and uploads the
 * bitmap last, so the errors it returns come before any GL call. The upload needs a current
 * context and a successful loadGl(). After that, glyph() only reads the tables load() filled.
 */
#include "app/desktop/FontAtlas.h"

#include "app/desktop/Gl.h"

#include <stb_rect_pack.h>
#include <stb_truetype.h>

#include <array>
#include <fstream>
#include <iterator>

namespace qf {

namespace {

struct CodeRange {
    char32_t first;
    int count;
};
// Latin-1, the dashes, quotes and ellipsis of General Punctuation, the euro sign, U+FFFD.
constexpr std::array<CodeRange, 4> codeRanges{{{0x20, 0xE0}, {0x2010, 0x18}, {0x20AC, 1}, {0xFFFD, 1}}};

std::variant<std::vector<unsigned char>, std::string> readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return "font: cannot open " + file.string();
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (bytes.empty()) return "font: " + file.string() + " is empty";
    return bytes;
}

} // namespace

std::variant<std::unique_ptr<FontAtlas>, std::string> FontAtlas::load(const std::filesystem::path& file) {
    auto read = readFile(file);
    if (auto* error = std::get_if<std::string>(&read)) return *error;
    const auto& ttf = std::get<std::vector<unsigned char>>(read);
    stbtt_fontinfo info;
    if (!stbtt_InitFont(&info, ttf.data(), stbtt_GetFontOffsetForIndex(ttf.data(), 0)))
        return "font: " + file.string() + " is not a TrueType font";

    std::vector<unsigned char> pixels(static_cast<std::size_t>(atlasSize) * atlasSize);
    std::vector<stbtt_packedchar> packed;
    std::vector<stbtt_pack_range> ranges;
    // Sized in full first: each pack range below keeps a pointer into packed, which a later resize
    // would leave dangling.
    for (const auto& r : codeRanges) packed.resize(packed.size() + static_cast<std::size_t>(r.count));
    std::size_t at = 0;
    auto atlas = std::unique_ptr<FontAtlas>(new FontAtlas());
    for (const auto& r : codeRanges) {
        ranges.push_back({bakeSize, static_cast<int>(r.first), nullptr, r.count, packed.data() + at, 0, 0});
        // Offsets run on across the ranges (0, 224, 248, 249), so U+2014 is glyph 224 + 4 = 228.
        atlas->ranges_.push_back({r.first, at, static_cast<std::size_t>(r.count)});
        at += static_cast<std::size_t>(r.count);
    }
    stbtt_pack_context pack;
    // Stride 0 means tightly packed rows; the 1 pixel of padding keeps linear filtering from
    // picking up a neighbouring glyph.
    if (!stbtt_PackBegin(&pack, pixels.data(), atlasSize, atlasSize, 0, 1, nullptr))
        return "font: cannot start packing " + file.string();
    int ok = stbtt_PackFontRanges(&pack, ttf.data(), 0, ranges.data(), static_cast<int>(ranges.size()));
    // Comes before the check of ok, so stb's packing memory is freed on failure too.
    stbtt_PackEnd(&pack);
    if (!ok) return "font: " + file.string() + " did not fit its atlas";

    for (std::size_t i = 0; i < packed.size(); ++i) {
        // The pen restarts at 0 for each glyph, so the quad is relative to it and x ends as the
        // advance: 24 px at bake size is stored as 0.5.
        float x = 0.0f, y = 0.0f;
        stbtt_aligned_quad q;
        stbtt_GetPackedQuad(packed.data(), atlasSize, atlasSize, static_cast<int>(i), &x, &y, &q, 0);
        // stb works y down from the baseline; the canvas is y up, and the texture is uploaded as is
        // (row 0 first), so v stays as stb gives it.
        atlas->glyphs_.push_back({{q.x0 / bakeSize, -q.y1 / bakeSize},
                                  {q.x1 / bakeSize, -q.y0 / bakeSize},
                                  {q.s0, q.t1},
                                  {q.s1, q.t0},
                                  x / bakeSize});
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &lineGap);
    const float unit = stbtt_ScaleForPixelHeight(&info, 1.0f);
    atlas->measures_.ascent = static_cast<float>(ascent) * unit;
    // stb counts descent as negative below the baseline; the sign is turned here.
    atlas->measures_.descent = static_cast<float>(-descent) * unit;
    atlas->measures_.lineGap = static_cast<float>(lineGap) * unit;
    // The callback holds a plain pointer. The atlas can be neither copied nor moved, so it stays
    // valid while the atlas lives; a copy of the measures must not be used after that.
    const FontAtlas* self = atlas.get();
    atlas->measures_.advance = [self](char32_t c) { return self->glyph(c).advance; };
    // Has to follow the filling of ranges_ and glyphs_; '?' lies in the first range.
    atlas->missing_ = atlas->glyph(U'?');

    gl().genTextures(1, &atlas->texture_);
    gl().bindTexture(GL_TEXTURE_2D, atlas->texture_);
    gl().pixelStorei(GL_UNPACK_ALIGNMENT, 1);
    gl().texImage2D(GL_TEXTURE_2D, 0, GL_R8, atlasSize, atlasSize, 0, GL_RED, GL_UNSIGNED_BYTE,
                    pixels.data());
    // Only level 0 is uploaded, and GL's default minifying filter expects mipmaps.
    gl().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    gl().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    gl().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    gl().texParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return atlas;
}

FontAtlas::~FontAtlas() {
    if (texture_) gl().deleteTextures(1, &texture_);
}

const GlyphQuad& FontAtlas::glyph(char32_t c) const {
    for (const Range& r : ranges_)
        if (c >= r.first && c < r.first + r.count) return glyphs_[r.offset + (c - r.first)];
    return missing_;
}

} // namespace qf
