#pragma once

// The system font as a table of glyph bitmaps: what the glyph table generator writes, at
// development time, from the font file, and what Font draws from. Nothing here needs FreeType.
namespace platform::fonts {

inline constexpr int kSystemFontPixelSize = 12;
inline constexpr int kSystemFontCellHeight = 16;

// One glyph: its advance, and its ink as `width`-character rows of '#' (ink) and '.'
// (background), laid end to end. The first row is `top` rows below the top of the cell and the
// first column `left` pixels right of the pen. A glyph without ink has width 0 and no rows.
struct GlyphBitmap {
    int advance;
    int left;
    int top;
    int width;
    const char* rows;
};

// Indexed by a text's bytes, which are Latin-1 codes.
extern const GlyphBitmap kSystemFontGlyphs[256];

}  // namespace platform::fonts
