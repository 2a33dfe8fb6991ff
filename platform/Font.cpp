#include "platform/Font.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/fonts/GlyphTable.h"

namespace platform {
namespace {

constexpr int kCellHeight = fonts::kSystemFontCellHeight;
// Text as wide as this and wider, drawn whole, is kept as its pixels (Font::KeptRun).
constexpr int kKeptWidth = 24;
// A kept text this wide or less is copied without a call.
constexpr int kShortRow = 128;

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
    // The same ink a row at a time: bit i of a row is the cell's pixel i.
    std::array<std::array<std::uint32_t, kCellHeight>, 256> rowInk{};
    std::array<std::uint32_t, 256> inkedRows{};  // bit row: that row of the cell holds ink
    int averageWidth = 0;
};

namespace {

// The runs of ink of one row of a glyph's bitmap.
void AddRowSpans(const fonts::GlyphBitmap& bitmap, int row, std::vector<Span>& spans) {
    // The rows lie end to end in one string without separators, so a row starts at its number
    // times the width.
    const char* pixels = bitmap.rows + static_cast<std::ptrdiff_t>(row) * bitmap.width;
    int col = 0;
    while (col < bitmap.width) {
        if (pixels[col] != '#') {
            ++col;
            continue;
        }
        const int start = col;
        while (col < bitmap.width && pixels[col] == '#') ++col;
        // With left 1, the row "..##.#" gives the runs 3 to 5 and 6 to 7, ends excluded.
        spans.push_back({static_cast<std::int16_t>(bitmap.top + row), static_cast<std::int16_t>(bitmap.left + start),
                         static_cast<std::int16_t>(bitmap.left + col)});
    }
}

}  // namespace

const Font::Glyphs* Font::BuildGlyphs() {
    static Font::Glyphs glyphs;
    for (int c = 0; c < 256; ++c) {
        const fonts::GlyphBitmap& bitmap = fonts::kSystemFontGlyphs[c];
        glyphs.advance[c] = bitmap.advance;
        if (bitmap.width == 0) continue;
        const int rows = static_cast<int>(std::strlen(bitmap.rows)) / bitmap.width;
        assert(rows * bitmap.width == static_cast<int>(std::strlen(bitmap.rows)));
        assert(bitmap.top >= 0 && bitmap.top + rows <= kCellHeight);
        // Within its cell: text drawn through a clip that holds all of its cells needs no other.
        assert(bitmap.left >= 0 && bitmap.left + bitmap.width <= bitmap.advance);
        for (int row = 0; row < rows; ++row) AddRowSpans(bitmap, row, glyphs.spans[c]);
        assert(bitmap.advance <= 32);
        for (const Span& s : glyphs.spans[c])
            for (int x = s.x0; x < s.x1; ++x) glyphs.rowInk[c][static_cast<std::size_t>(s.y)] |= std::uint32_t{1} << x;
        for (const Span& s : glyphs.spans[c]) glyphs.inkedRows[c] |= std::uint32_t{1} << s.y;
    }

    int letters = 0;
    for (int c = 'a'; c <= 'z'; ++c) letters += glyphs.advance[c] + glyphs.advance[c - 'a' + 'A'];
    glyphs.averageWidth = (letters + 26) / 52;
    return &glyphs;
}

namespace {

// Fills the span [x0, x1) of row y with the colour, through the clip rectangles.
inline void FillSpan(Bitmap& target, const Region& clip, int y, int x0, int x1, std::uint32_t packed) {
    // Nothing here checks the bitmap's edges, so the clip must already lie within the target, as
    // DrawTransparent ensures.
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
    // Plain char may be signed, and a byte above 127 would then become a negative index.
    for (char c : text) width += Advance(static_cast<unsigned char>(c));
    return width;
}

namespace {

// The rectangle of the clip that holds all of r, if one does.
const Rect* Holding(const Region& clip, const Rect& r) {
    for (const Rect& c : clip.Rects())
        if (c.Intersect(r) == r) return &c;
    return nullptr;
}

}  // namespace

void Font::Draw(Bitmap& target, int x, int y, std::string_view text, Color textColor, Color background,
                const Region& clip) const {
    const int width = TextWidth(text);
    const Rect cells = Rect::FromSize(x, y, width, kCellHeight).Intersect(target.Bounds());
    if (cells.Empty()) return;
    // Mostly the whole text lies in one rectangle of the clip: its glyphs need no clip then.
    if (cells.left == x && cells.top == y && cells.Width() == width && cells.Height() == kCellHeight &&
        Holding(clip, cells) != nullptr) {
        if (width < kKeptWidth) {
            DrawWholeCells(target, x, y, text, width, textColor, background);
            return;
        }
        const Bitmap& pixels = KeptRun(text, width, textColor, background);
        const std::ptrdiff_t stride = target.Width();
        std::uint32_t* out = target.Data() + static_cast<std::ptrdiff_t>(y) * stride + x;
        const std::uint32_t* in = pixels.Data();
        const auto bytes = static_cast<std::size_t>(width) * sizeof *in;
        for (int row = 0; row < kCellHeight; ++row, out += stride, in += width) {
            if (width > kShortRow) {
                std::memcpy(out, in, bytes);
                continue;
            }
            // Four pixels at a time, the last four ending with the row: a call a row costs more
            // than a short text's copy.
            for (int i = 0; i + 4 < width; i += 4) std::memcpy(out + i, in + i, 4 * sizeof *in);
            std::memcpy(out + width - 4, in + width - 4, 4 * sizeof *in);
        }
        return;
    }
    if (Holding(clip, cells) != nullptr) {
        target.Fill(cells, background);
        DrawIn(target, x, y, text, textColor, cells);
        return;
    }
    const Region inside = clip.Intersect(cells);
    if (inside.Empty()) return;
    for (const Rect& r : inside.Rects()) target.Fill(r, background);
    DrawTransparent(target, x, y, text, textColor, inside);
}

void Font::DrawTransparent(Bitmap& target, int x, int y, std::string_view text, Color textColor,
                           const Region& clip) const {
    const Rect cells = Rect::FromSize(x, y, TextWidth(text), kCellHeight).Intersect(target.Bounds());
    if (!cells.Empty() && Holding(clip, cells) != nullptr) {
        DrawIn(target, x, y, text, textColor, cells);
        return;
    }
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

namespace {

// The sixteen patterns of four pixels, ink where a nibble's bit is set, of the last colours asked
// for: text mostly comes in runs of one colour (a chart's labels), each text a few characters.
const std::uint32_t (&QuadsOf(std::uint32_t ink, std::uint32_t paper))[16][4] {
    struct Quads {
        std::uint32_t ink = 0;
        std::uint32_t paper = 0;
        std::uint32_t patterns[16][4]{};  // of black on black
    };
    thread_local Quads last;
    if (last.ink != ink || last.paper != paper) {
        for (unsigned n = 0; n < 16; ++n)
            for (unsigned i = 0; i < 4; ++i) last.patterns[n][i] = (n >> i) & 1 ? ink : paper;
        last.ink = ink;
        last.paper = paper;
    }
    return last.patterns;
}

}  // namespace

// A view's repaint draws the same texts in the same colours again, and copying a row of their
// pixels costs a fraction of laying out its glyphs again. Every text is kept until the kept pixels
// would make more than one screen's; then all are let go.
const Bitmap& Font::KeptRun(std::string_view text, int width, Color textColor, Color background) const {
    struct Kept {
        std::unordered_map<std::string, Bitmap> runs;
        std::size_t pixels = 0;
        std::string key;  // of the last lookup, its storage kept from one to the next
    };
    constexpr std::size_t kKeptPixels = std::size_t{kScreenWidth} * kScreenHeight;
    thread_local Kept kept;
    const std::uint32_t colors[2] = {textColor.Packed(), background.Packed()};
    kept.key.assign(reinterpret_cast<const char*>(colors), sizeof colors);
    kept.key.append(text);
    if (const auto found = kept.runs.find(kept.key); found != kept.runs.end()) return found->second;
    const std::size_t pixels = static_cast<std::size_t>(width) * kCellHeight;
    if (kept.pixels + pixels > kKeptPixels) {
        kept.runs.clear();
        kept.pixels = 0;
    }
    Bitmap run(width, kCellHeight);
    DrawWholeCells(run, 0, 0, text, width, textColor, background);
    kept.pixels += pixels;
    return kept.runs.emplace(kept.key, std::move(run)).first->second;
}

// Cells that lie wholly on the target and need no clip, each pixel written once: a row that no
// character inks in one run of background; in the others, character by character, four pixels at
// a time from the patterns of a nibble of ink. Four pixels may run past a cell into the next one,
// which writes them again; the last pixels of the text are written one by one so that nothing
// runs past it.
void Font::DrawWholeCells(Bitmap& target, int x, int y, std::string_view text, int width, Color textColor,
                          Color background) const {
    const std::uint32_t ink = textColor.Packed();
    const std::uint32_t paper = background.Packed();
    std::uint32_t inked = 0;
    for (char ch : text) inked |= glyphs_->inkedRows[static_cast<unsigned char>(ch)];
    const std::ptrdiff_t stride = target.Width();
    std::uint32_t* const top = target.Data() + static_cast<std::ptrdiff_t>(y) * stride + x;
    std::array<int, kCellHeight> rows{};
    int rowCount = 0;
    for (int row = 0; row < kCellHeight; ++row) {
        if (inked >> row & 1) {
            rows[static_cast<std::size_t>(rowCount++)] = row;
        } else {
            FillRun(top + row * stride, static_cast<std::size_t>(width), paper);
        }
    }
    if (rowCount == 0) return;
    const std::uint32_t(&quads)[16][4] = QuadsOf(ink, paper);
    int penX = 0;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        const int advance = glyphs_->advance[c];
        const std::array<std::uint32_t, kCellHeight>& glyph = glyphs_->rowInk[c];
        const bool roomForQuads = penX + ((advance + 3) & ~3) <= width;
        for (int k = 0; k < rowCount; ++k) {
            const int row = rows[static_cast<std::size_t>(k)];
            const std::uint32_t bits = glyph[static_cast<std::size_t>(row)];
            std::uint32_t* out = top + row * stride + penX;
            if (roomForQuads) {
                for (int i = 0; i < advance; i += 4) std::memcpy(out + i, quads[(bits >> i) & 15], sizeof quads[0]);
            } else {
                for (int i = 0; i < advance; ++i) out[i] = (bits >> i) & 1 ? ink : paper;
            }
        }
        penX += advance;
    }
}

// The glyph spans clipped to box alone (every glyph lies within its cell).
void Font::DrawIn(Bitmap& target, int x, int y, std::string_view text, Color textColor, const Rect& box) const {
    if (y >= box.bottom || y + kCellHeight <= box.top) return;
    const std::uint32_t packed = textColor.Packed();
    std::uint32_t* pixels = target.Data();
    const int stride = target.Width();
    int penX = x;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        for (const Span& s : glyphs_->spans[c]) {
            const int row = y + s.y;
            if (row < box.top || row >= box.bottom) continue;
            const int a = std::max(penX + s.x0, box.left);
            const int b = std::min(penX + s.x1, box.right);
            std::uint32_t* line = pixels + static_cast<std::ptrdiff_t>(row) * stride;
            for (int px = a; px < b; ++px) line[px] = packed;
        }
        penX += glyphs_->advance[c];
        if (penX >= box.right) break;
    }
}

int DialogUnitsToPixelsX(int du) { return du * Font::System().AverageCharWidth() / 4; }
int DialogUnitsToPixelsY(int du) { return du * Font::System().CellHeight() / 8; }

int PixelsToDialogUnitsX(int pixels) {
    const int average = Font::System().AverageCharWidth();
    // Rounds up: with an average of 7, 10 pixels give 46 / 7 = 6 units, which convert back to 10,
    // while 5 units would give only 8.
    return (pixels * 4 + average - 1) / average;
}

}  // namespace platform
