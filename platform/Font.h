#pragma once

#include <string_view>

#include "platform/Bitmap.h"
#include "platform/Region.h"

namespace platform {

// The system font: DejaVu Sans Condensed Bold at 12 pixels, one bit a pixel, in cells 16 pixels
// high, drawn from the glyph table in platform/fonts (rendered from the font file beforehand).
class Font {
public:
    static const Font& System();

    int CellHeight() const;                        // 16
    int Advance(unsigned char c) const;            // width of one character cell
    int TextWidth(std::string_view text) const;    // sum of advances
    int AverageCharWidth() const;                  // for dialog units
    // Draws each character on an opaque cell (Advance by CellHeight) of background colour,
    // glyph pixels in the text colour, clipped to clip (in bitmap coordinates).
    void Draw(Bitmap& target, int x, int y, std::string_view text, Color textColor, Color background,
              const Region& clip) const;
    // As Draw, but transparent: only glyph pixels are set (menus and button captions).
    void DrawTransparent(Bitmap& target, int x, int y, std::string_view text, Color textColor,
                         const Region& clip) const;

private:
    const Bitmap& KeptRun(std::string_view text, int width, Color textColor, Color background) const;
    void DrawIn(Bitmap& target, int x, int y, std::string_view text, Color textColor, const Rect& box) const;
    void DrawWholeCells(Bitmap& target, int x, int y, std::string_view text, int width, Color textColor,
                        Color background) const;
    Font();
    struct Glyphs;
    static const Glyphs* BuildGlyphs();
    const Glyphs* glyphs_;
};

// Dialog units to pixels with the system font: x * averageWidth / 4, y * cellHeight / 8.
int DialogUnitsToPixelsX(int du);
int DialogUnitsToPixelsY(int du);
// The fewest dialog units across that hold pixels: DialogUnitsToPixelsX of the result >= pixels.
int PixelsToDialogUnitsX(int pixels);

}  // namespace platform
