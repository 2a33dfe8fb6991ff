// Renders the system font's 256 Latin-1 glyphs with FreeType into the C++ table that Font draws
// from (platform/fonts/SystemFontGlyphs.cpp), so that the program needs no font library and every
// build of it, native or cross-compiled, draws the same pixels. A host tool, run by hand:
//
//   sortilex-glyph-table FONT LICENCE OUTPUT          writes the table
//   sortilex-glyph-table --check FONT LICENCE TABLE   exit 1 if TABLE is not what FONT gives now
//
// LICENCE is the font's licence notice, copied into the table as a comment.
//
// A few glyphs are drawn by hand over what FreeType renders (kRedrawnGlyphs below): at this size
// the hinter fills the upper counter of 8, which then reads as 6 ("1988" as "1966").

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/Files.h"
#include "platform/fonts/GlyphTable.h"

namespace {

using platform::fonts::kSystemFontCellHeight;
using platform::fonts::kSystemFontPixelSize;

struct Glyph {
    int advance = 0;
    int left = 0;
    int top = 0;
    std::vector<std::string> rows;  // the ink's bounding box, '#' and '.'
};

// A glyph drawn by hand: its ink, first row `top` rows below the top of the cell and first
// column `left` pixels right of the pen. Its advance stays the font's, so that no text moves.
struct RedrawnGlyph {
    unsigned char code;
    int left;
    int top;
    std::vector<std::string> rows;
};

// 8 with two open counters, one above the other, and 9 as 6 turned about (the hinter left it a
// stray one-pixel hole beside its counter), in the cell and strokes of the other digits.
const RedrawnGlyph kRedrawnGlyphs[] = {
    {'8', 1, 3,
     {".####.",
      "##..##",
      "##..##",
      ".####.",
      "##..##",
      "##..##",
      "##..##",
      "######",
      ".####."}},
    {'9', 1, 3,
     {".####.",
      "######",
      "##..##",
      "##..##",
      "######",
      ".#####",
      "....##",
      ".#####",
      ".####."}},
};

void Redraw(std::vector<Glyph>& glyphs) {
    for (const RedrawnGlyph& redrawn : kRedrawnGlyphs) {
        Glyph& glyph = glyphs[redrawn.code];
        glyph.left = redrawn.left;
        glyph.top = redrawn.top;
        glyph.rows = redrawn.rows;
    }
}

bool IsRedrawn(unsigned char code) {
    return std::any_of(std::begin(kRedrawnGlyphs), std::end(kRedrawnGlyphs),
                       [code](const RedrawnGlyph& redrawn) { return redrawn.code == code; });
}

std::optional<std::string> ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return text.str();
}

// The glyphs are hinted lightly (the auto-hinter snaps heights to whole pixels and leaves widths
// alone): the font's own instructions, at this size and in one bit a pixel, join the dots of i
// and j to their stems and make l, I and i one bitmap. The advances are the same in both modes.
bool RenderGlyph(FT_Face face, int baseline, unsigned char code, Glyph& glyph) {
    const FT_UInt index = FT_Get_Char_Index(face, code);
    if (FT_Load_Glyph(face, index, FT_LOAD_TARGET_LIGHT) != 0) return false;
    glyph.advance = static_cast<int>(face->glyph->advance.x >> 6);
    if (code == ' ') return true;
    if (FT_Render_Glyph(face->glyph, FT_RENDER_MODE_MONO) != 0) return false;
    const FT_Bitmap& bm = face->glyph->bitmap;
    // The ink pixels (x from the pen, y from the top of the cell), cut at the top, bottom and left
    // of the cell: the hook of J, left of its pen, has never been drawn, and the program's text
    // is laid out without it.
    std::vector<std::pair<int, int>> ink;
    for (unsigned row = 0; row < bm.rows; ++row) {
        const int y = baseline - face->glyph->bitmap_top + static_cast<int>(row);
        if (y < 0 || y >= kSystemFontCellHeight) continue;
        const unsigned char* bits = bm.buffer + static_cast<std::ptrdiff_t>(row) * bm.pitch;
        for (unsigned col = 0; col < bm.width; ++col) {
            const int x = face->glyph->bitmap_left + static_cast<int>(col);
            if (x >= 0 && (bits[col >> 3] & (0x80 >> (col & 7)))) ink.emplace_back(x, y);
        }
    }
    if (ink.empty()) return true;
    int left = ink[0].first;
    int right = left;
    int top = ink[0].second;
    int bottom = top;
    for (const auto& [x, y] : ink) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    glyph.left = left;
    glyph.top = top;
    glyph.rows.assign(static_cast<std::size_t>(bottom - top + 1), std::string(static_cast<std::size_t>(right - left + 1), '.'));
    for (const auto& [x, y] : ink) glyph.rows[static_cast<std::size_t>(y - top)][static_cast<std::size_t>(x - left)] = '#';
    return true;
}

std::string Describe(unsigned char code) {
    char text[16];
    if (code > ' ' && code < 0x7F) {
        std::snprintf(text, sizeof text, "0x%02X '%c'", code, code);
    } else {
        std::snprintf(text, sizeof text, "0x%02X", code);
    }
    return text;
}

std::string Table(const std::string& family, const std::string& licence, const std::vector<Glyph>& glyphs) {
    std::ostringstream out;
    out << "// The system font, " << family << ", at " << kSystemFontPixelSize
        << " pixels in cells " << kSystemFontCellHeight << " pixels high: written by\n"
        << "// platform/fonts/GlyphTableGenerator.cpp (cmake --build build --target glyph-table), not by hand;\n"
        << "// the glyphs marked \"drawn by hand\" come from its own table of them.\n"
        << "//\n";
    std::istringstream lines(licence);
    for (std::string line; std::getline(lines, line);) out << (line.empty() ? "//" : "// " + line) << '\n';
    out << "\n#include \"platform/fonts/GlyphTable.h\"\n\n"
        << "namespace platform::fonts {\n\n"
        << "// advance, left, top, width, rows\n"
        << "const GlyphBitmap kSystemFontGlyphs[256] = {\n";
    for (std::size_t code = 0; code < glyphs.size(); ++code) {
        const Glyph& g = glyphs[code];
        out << "    // " << Describe(static_cast<unsigned char>(code))
            << (IsRedrawn(static_cast<unsigned char>(code)) ? ", drawn by hand" : "") << '\n';
        const std::size_t width = g.rows.empty() ? 0 : g.rows[0].size();
        out << "    {" << g.advance << ", " << g.left << ", " << g.top << ", " << width << ",";
        if (g.rows.empty()) out << " \"\"";
        for (const std::string& row : g.rows) out << "\n     \"" << row << '"';
        out << "},\n";
    }
    out << "};\n\n}  // namespace platform::fonts\n";
    return out.str();
}

int Fail(const std::string& message) {
    std::cerr << "sortilex-glyph-table: " << message << '\n';
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const bool check = argc == 5 && std::string_view(argv[1]) == "--check";
    if (argc != 4 && !check) {
        std::cerr << "usage: sortilex-glyph-table [--check] FONT LICENCE TABLE\n";
        return 2;
    }
    const std::string fontPath = argv[check ? 2 : 1];
    const std::string licencePath = argv[check ? 3 : 2];
    const std::string tablePath = argv[check ? 4 : 3];

    const std::optional<std::string> licence = ReadFile(licencePath);
    if (!licence) return Fail("cannot read the licence " + licencePath + ": " + base::Reason(errno));

    // The rendering must not depend on who runs the generator.
    unsetenv("FREETYPE_PROPERTIES");
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) return Fail("FreeType does not start");
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontPath.c_str(), 0, &face) != 0) return Fail("cannot open the font " + fontPath);
    if (FT_Set_Pixel_Sizes(face, 0, kSystemFontPixelSize) != 0) return Fail("the font has no size " + std::to_string(kSystemFontPixelSize));
    // The line's ascent and descent centred in the cell.
    const int ascent = static_cast<int>(face->size->metrics.ascender >> 6);
    const int descent = static_cast<int>(-(face->size->metrics.descender >> 6));
    const int baseline = ascent + (kSystemFontCellHeight - ascent - descent) / 2;
    std::vector<Glyph> glyphs(256);
    for (int code = 0; code < 256; ++code) {
        if (!RenderGlyph(face, baseline, static_cast<unsigned char>(code), glyphs[static_cast<std::size_t>(code)]))
            return Fail("cannot render " + Describe(static_cast<unsigned char>(code)) + " of " + fontPath);
    }
    Redraw(glyphs);
    const std::string family = std::string(face->family_name) + " " + face->style_name;
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    const std::string table = Table(family, *licence, glyphs);

    if (check) {
        const std::optional<std::string> committed = ReadFile(tablePath);
        if (!committed) return Fail("cannot read the table " + tablePath + ": " + base::Reason(errno));
        if (*committed == table) return 0;
        std::cerr << tablePath << " is not what " << fontPath
                  << " renders to now: cmake --build build --target glyph-table writes it again, git diff shows the change\n";
        return 1;
    }
    // Written beside, then renamed over: an interrupted run leaves the old table whole.
    base::RemoveLeftoversOf(tablePath);
    const base::FileStatus written =
        base::ReplaceFile(tablePath, {reinterpret_cast<const std::uint8_t*>(table.data()), table.size()});
    if (!written) return Fail("cannot write " + tablePath + ": " + written.Error().Message());
    return 0;
}
