#include "platform/Font.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <array>
#include <cassert>
#include <cstdint>
#include <vector>

extern "C" const unsigned char sortilex_system_font_data[];
extern "C" const unsigned char sortilex_system_font_end[];

namespace platform {
namespace {

constexpr int kPixelSize = 12;
constexpr int kCellHeight = 16;

// One horizontal run of glyph pixels, relative to the top-left of the character cell.
struct Span {
    std::int16_t y;
    std::int16_t x0;
    std::int16_t x1;  // excluded
};

}  // namespace

struct Font::Glyphs {
    std::array<int, 256> advance{};
    std::array<std::vector<Span>, 256> spans;
    int averageWidth = 0;
};

namespace {

// The bytes of a text are Latin-1 code points. The glyphs are hinted lightly (the auto-hinter
// snaps heights to whole pixels and leaves widths alone): the font's own instructions, at this
// size and in one bit a pixel, join the dots of i and j to their stems and make l, I and i one
// bitmap. The advances are the same in both modes.
void RenderGlyph(FT_Face face, int baseline, unsigned char byte, int& advance, std::vector<Span>& spans) {
    const FT_UInt index = FT_Get_Char_Index(face, byte);
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) != 0) return;
    advance = static_cast<int>(face->glyph->advance.x >> 6);
    if (byte == ' ' || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) return;
    const FT_Bitmap& bm = face->glyph->bitmap;
    for (unsigned row = 0; row < bm.rows; ++row) {
        const int y = baseline - face->glyph->bitmap_top + static_cast<int>(row);
        if (y < 0 || y >= kCellHeight) continue;
        const unsigned char* bits = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
        int runStart = -1;
        for (unsigned col = 0; col <= bm.width; ++col) {
            const bool on = col < bm.width && (bits[col >> 3] & (0x80 >> (col & 7)));
            const int x = face->glyph->bitmap_left + static_cast<int>(col);
            if (on && runStart < 0) runStart = x;
            if (!on && runStart >= 0) {
                spans.push_back({static_cast<std::int16_t>(y), static_cast<std::int16_t>(runStart),
                                 static_cast<std::int16_t>(x)});
                runStart = -1;
            }
        }
    }
}

}  // namespace

const Font::Glyphs* Font::BuildGlyphs() {
    static Font::Glyphs glyphs;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    [[maybe_unused]] FT_Error error = FT_Init_FreeType(&library);
    assert(error == 0);
    error = FT_New_Memory_Face(library, sortilex_system_font_data,
                               static_cast<FT_Long>(sortilex_system_font_end - sortilex_system_font_data), 0, &face);
    assert(error == 0);
    FT_Set_Pixel_Sizes(face, 0, kPixelSize);
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    const int descent = static_cast<int>(-(face->size->metrics.descender >> 6));
    const int baseline = ascent + (kCellHeight - ascent - descent) / 2;
    for (int c = 0; c < 256; ++c)
        RenderGlyph(face, baseline, static_cast<unsigned char>(c), glyphs.advance[c], glyphs.spans[c]);
    FT_Done_Face(face);
    FT_Done_FreeType(library);

    int letters = 0;
    for (int c = 'a'; c <= 'z'; ++c) letters += glyphs.advance[c] + glyphs.advance[c - 'a' + 'A'];
    glyphs.averageWidth = (letters + 26) / 52;
    return &glyphs;
}

namespace {

// Fills the span [x0, x1) of row y with the colour, through the clip rectangles.
inline void FillSpan(Bitmap& target, const Region& clip, int y, int x0, int x1, std::uint32_t packed) {
    std::uint32_t* row = target.Data() + static_cast<std::ptrdiff_t>(y) * target.Width();
    for (const Rect& r : clip.Rects()) {
        if (y < r.top || y >= r.bottom) continue;
        const int a = std::max(x0, r.left);
        const int b = std::min(x1, r.right);
        for (int x = a; x < b; ++x) row[x] = packed;
    }
}

}  // namespace

Font::Font() : glyphs_(BuildGlyphs()) {}

const Font& Font::System() {
    static const Font font;
    return font;
}

int Font::CellHeight() const { return kCellHeight; }
int Font::Advance(unsigned char c) const { return glyphs_->advance[c]; }
int Font::AverageCharWidth() const { return glyphs_->averageWidth; }

int Font::TextWidth(std::string_view text) const {
    int width = 0;
    for (char c : text) width += Advance(static_cast<unsigned char>(c));
    return width;
}

void Font::Draw(Bitmap& target, int x, int y, std::string_view text, Color textColor, Color background,
                const Region& clip) const {
    const Rect cells = Rect::FromSize(x, y, TextWidth(text), kCellHeight);
    const Region inside = clip.Intersect(cells.Intersect(target.Bounds()));
    if (inside.Empty()) return;
    for (const Rect& r : inside.Rects()) target.Fill(r, background);
    DrawTransparent(target, x, y, text, textColor, inside);
}

void Font::DrawTransparent(Bitmap& target, int x, int y, std::string_view text, Color textColor,
                           const Region& clip) const {
    const Region inside = clip.Intersect(target.Bounds());
    if (inside.Empty()) return;
    const Rect bounds = inside.Bounds();
    if (y >= bounds.bottom || y + kCellHeight <= bounds.top) return;
    const std::uint32_t packed = textColor.Packed();
    int penX = x;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        for (const Span& s : glyphs_->spans[c]) {
            const int row = y + s.y;
            if (row < bounds.top || row >= bounds.bottom) continue;
            FillSpan(target, inside, row, penX + s.x0, penX + s.x1, packed);
        }
        penX += glyphs_->advance[c];
        if (penX >= bounds.right) break;
    }
}

int DialogUnitsToPixelsX(int du) { return du * Font::System().AverageCharWidth() / 4; }
int DialogUnitsToPixelsY(int du) { return du * Font::System().CellHeight() / 8; }

int PixelsToDialogUnitsX(int pixels) {
    const int average = Font::System().AverageCharWidth();
    return (pixels * 4 + average - 1) / average;
}

}  // namespace platform
