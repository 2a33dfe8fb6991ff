#include <cmath>
#include <string>

#include "platform/Font.h"
#include "resources/Resources.h"

namespace resources {

namespace {

using platform::Bitmap;
using platform::Color;

// The sixteen standard VGA colours; the picture and the icon use nothing else.
namespace vga {
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kMaroon{128, 0, 0};
inline constexpr Color kGreen{0, 128, 0};
inline constexpr Color kOlive{128, 128, 0};
inline constexpr Color kNavy{0, 0, 128};
inline constexpr Color kPurple{128, 0, 128};
inline constexpr Color kTeal{0, 128, 128};
inline constexpr Color kSilver{192, 192, 192};
inline constexpr Color kGrey{128, 128, 128};
inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kLime{0, 255, 0};
inline constexpr Color kYellow{255, 255, 0};
inline constexpr Color kBlue{0, 0, 255};
inline constexpr Color kFuchsia{255, 0, 255};
inline constexpr Color kAqua{0, 255, 255};
inline constexpr Color kWhite{255, 255, 255};
}  // namespace vga

void Plot(Bitmap& b, int x, int y, Color c) {
    if (x >= 0 && y >= 0 && x < b.Width() && y < b.Height()) b.SetPixel(x, y, c);
}

// A ball lit from the upper left: a black rim, a shaded lower right, a white gleam.
void DrawBall(Bitmap& b, int cx, int cy, int r, Color face, Color shade, bool gleam = true) {
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            const double d = std::sqrt(double(dx * dx + dy * dy));
            if (d > r + 0.3) continue;
            Color c = face;
            if (d > r - 0.9) {
                c = vga::kBlack;
            } else if (dx + dy > 0.75 * r) {
                c = shade;
            }
            const double gx = dx + 0.45 * r;
            const double gy = dy + 0.45 * r;
            if (gleam && std::sqrt(gx * gx + gy * gy) < 0.22 * r + 0.5) c = vga::kWhite;
            // Without the gleam, light catches the upper left rim instead.
            if (!gleam && d > r - 3.2 && d <= r - 1.6 && dx + dy < -0.8 * r) c = vga::kWhite;
            Plot(b, cx + dx, cy + dy, c);
        }
    }
}

void DrawCentredText(Bitmap& b, int cx, int top, const std::string& text, Color c) {
    const platform::Font& font = platform::Font::System();
    font.DrawTransparent(b, cx - font.TextWidth(text) / 2, top, text, c, platform::Region(b.Bounds()));
}

void DrawNumberedBall(Bitmap& b, int cx, int cy, int r, int number, Color face, Color shade, Color ink) {
    DrawBall(b, cx, cy, r, face, shade);
    DrawCentredText(b, cx + 1, cy - 8, std::to_string(number), ink);
}

// The title, drawn at twice the font's size with a drop shadow.
void DrawTitle(Bitmap& b, int cx, int top, const std::string& text) {
    const platform::Font& font = platform::Font::System();
    const int width = font.TextWidth(text);
    Bitmap glyphs(width, font.CellHeight(), vga::kBlack);
    font.DrawTransparent(glyphs, 0, 0, text, vga::kWhite, platform::Region(glyphs.Bounds()));
    const int left = cx - width;
    for (int y = 0; y < glyphs.Height(); ++y) {
        for (int x = 0; x < glyphs.Width(); ++x) {
            if (glyphs.Pixel(x, y) != vga::kWhite) continue;
            for (int s = 0; s < 4; ++s) Plot(b, left + 2 * x + s % 2 + 2, top + 2 * y + s / 2 + 2, vga::kBlack);
        }
    }
    for (int y = 0; y < glyphs.Height(); ++y) {
        for (int x = 0; x < glyphs.Width(); ++x) {
            if (glyphs.Pixel(x, y) != vga::kWhite) continue;
            const Color c = y < glyphs.Height() / 2 ? vga::kYellow : vga::kOlive;
            for (int s = 0; s < 4; ++s) Plot(b, left + 2 * x + s % 2, top + 2 * y + s / 2, c);
        }
    }
}

void DrawThickLine(Bitmap& b, int x1, int y1, int x2, int y2, int thickness, Color c) {
    const int steps = std::max(std::abs(x2 - x1), std::abs(y2 - y1));
    for (int i = 0; i <= steps; ++i) {
        const int x = x1 + (steps ? (x2 - x1) * i / steps : 0);
        const int y = y1 + (steps ? (y2 - y1) * i / steps : 0);
        for (int t = 0; t < thickness; ++t) Plot(b, x + t - thickness / 2, y, c);
    }
}

struct BallColours {
    Color face;
    Color shade;
    Color ink;
};

constexpr BallColours kBallColours[] = {
    {vga::kRed, vga::kMaroon, vga::kWhite},    {vga::kYellow, vga::kOlive, vga::kBlack},
    {vga::kLime, vga::kGreen, vga::kBlack},    {vga::kAqua, vga::kTeal, vga::kBlack},
    {vga::kFuchsia, vga::kPurple, vga::kWhite}, {vga::kWhite, vga::kSilver, vga::kBlack},
    {vga::kBlue, vga::kNavy, vga::kWhite},
};

Bitmap MakePicture() {
    Bitmap b(273, 174, vga::kNavy);

    // A night sky with a few stars, a teal stage floor.
    const int stars[][2] = {{140, 8}, {168, 70}, {200, 12}, {231, 64}, {259, 9}, {150, 96}, {262, 88}, {12, 10},
                            {122, 30}, {246, 36}, {186, 92}, {20, 150}};
    for (const auto& s : stars) {
        Plot(b, s[0], s[1], vga::kWhite);
        Plot(b, s[0] + 1, s[1], vga::kSilver);
        Plot(b, s[0] - 1, s[1], vga::kSilver);
        Plot(b, s[0], s[1] + 1, vga::kSilver);
        Plot(b, s[0], s[1] - 1, vga::kSilver);
    }
    b.Fill({0, 150, 273, 174}, vga::kTeal);
    for (int x = 0; x < 273; x += 2) Plot(b, x, 150, vga::kAqua);

    // The drum's stand.
    DrawThickLine(b, 70, 120, 44, 158, 5, vga::kGrey);
    DrawThickLine(b, 86, 120, 112, 158, 5, vga::kGrey);
    b.Fill({34, 157, 123, 163}, vga::kSilver);
    b.Fill({34, 162, 123, 164}, vga::kGrey);

    // The drum: a glass sphere behind a wire cage.
    const int cx = 78;
    const int cy = 74;
    const int r = 58;
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            const double d = std::sqrt(double(dx * dx + dy * dy));
            if (d > r + 0.3) continue;
            Color c = ((dx + dy) & 1) ? vga::kTeal : vga::kNavy;  // dithered glass
            if (d > r - 3) c = vga::kSilver;
            if (d > r - 1) c = vga::kGrey;
            Plot(b, cx + dx, cy + dy, c);
        }
    }
    for (int spoke = 0; spoke < 8; ++spoke) {
        const double a = spoke * 3.14159265358979 / 8;
        const int ex = static_cast<int>(std::lround((r - 3) * std::cos(a)));
        const int ey = static_cast<int>(std::lround((r - 3) * std::sin(a)));
        DrawThickLine(b, cx - ex, cy - ey, cx + ex, cy + ey, 1, vga::kGrey);
    }
    // Balls tumbling in the lower half of the drum.
    const int balls[][3] = {{52, 112, 7},  {74, 116, 23}, {96, 112, 31}, {40, 96, 12}, {62, 98, 45},
                            {84, 97, 3},   {106, 94, 38}, {116, 74, 17}, {50, 76, 29}, {73, 78, 9},
                            {95, 76, 41},  {34, 60, 26},  {60, 44, 14},  {100, 48, 33}};
    for (std::size_t i = 0; i < std::size(balls); ++i) {
        const BallColours& colours = kBallColours[i % std::size(kBallColours)];
        DrawNumberedBall(b, balls[i][0], balls[i][1], 10, balls[i][2], colours.face, colours.shade, colours.ink);
    }
    // The hub of the cage, over the balls.
    DrawBall(b, cx, cy, 5, vga::kSilver, vga::kGrey);

    // The title and the game, on the right.
    DrawTitle(b, 206, 16, "Sortilex");
    DrawCentredText(b, 206, 52, "Lotto 6/49", vga::kWhite);

    // Six drawn balls on the rail, fed by a chute from the drum.
    DrawThickLine(b, 128, 104, 140, 128, 3, vga::kSilver);
    b.Fill({136, 140, 270, 143}, vga::kSilver);
    b.Fill({136, 143, 270, 144}, vga::kGrey);
    const int drawn[6] = {1, 16, 21, 23, 39, 45};
    for (int k = 0; k < 6; ++k) {
        const BallColours& colours = kBallColours[(k + 3) % std::size(kBallColours)];
        DrawNumberedBall(b, 147 + 22 * k, 129, 10, drawn[k], colours.face, colours.shade, colours.ink);
    }

    // A thin frame around the whole picture.
    for (int x = 0; x < 273; ++x) {
        Plot(b, x, 0, vga::kSilver);
        Plot(b, x, 173, vga::kBlack);
    }
    for (int y = 0; y < 174; ++y) {
        Plot(b, 0, y, vga::kSilver);
        Plot(b, 272, y, vga::kBlack);
    }
    return b;
}

Bitmap MakeIcon() {
    Bitmap b(32, 32, vga::kWhite);
    DrawBall(b, 15, 15, 15, vga::kBlue, vga::kNavy, false);
    const platform::Font& font = platform::Font::System();
    const std::string initials = "SX";
    font.DrawTransparent(b, 16 - font.TextWidth(initials) / 2, 8, initials, vga::kWhite, platform::Region(b.Bounds()));
    return b;
}

}  // namespace

const Bitmap& Picture() {
    static const Bitmap picture = MakePicture();
    return picture;
}

const Bitmap& Icon() {
    static const Bitmap icon = MakeIcon();
    return icon;
}

}  // namespace resources
