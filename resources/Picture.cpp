#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Font.h"
#include "resources/Resources.h"

namespace resources {

namespace {

using platform::Bitmap;
using platform::Color;

// The picture and the icon use the sixteen VGA colours only.
using namespace platform::palette;

void Plot(Bitmap& b, int x, int y, Color c) {
    if (x >= 0 && y >= 0 && x < b.Width() && y < b.Height()) b.SetPixel(x, y, c);
}

// A ball lit from the upper left: a black rim, a shaded lower right, a white gleam. Its shapes
// are measured in units of scale pixels (the icon drawn at another size than 32); smaller than
// one, the rim and the lit band keep their width in pixels.
void DrawBall(Bitmap& b, int cx, int cy, int r, Color face, Color shade, bool gleam = true, double scale = 1) {
    const double pixel = 1 / scale;  // one pixel in units
    const double rim = 0.9 * std::max(1.0, pixel);
    const double litOuter = std::max(1.6, rim + 0.7 * pixel);
    const double litInner = std::max(3.2, litOuter + pixel);
    const int first = static_cast<int>(std::floor((cx - r - 1) * scale));
    const int last = static_cast<int>(std::ceil((cx + r + 1) * scale));
    const int top = static_cast<int>(std::floor((cy - r - 1) * scale));
    const int bottom = static_cast<int>(std::ceil((cy + r + 1) * scale));
    for (int py = top; py <= bottom; ++py) {
        for (int px = first; px <= last; ++px) {
            // The pixel's centre in units: at scale 1 exactly the pixel.
            const double dx = (px + 0.5) * pixel - 0.5 - cx;
            const double dy = (py + 0.5) * pixel - 0.5 - cy;
            const double d = std::sqrt(dx * dx + dy * dy);
            if (d > r + 0.3) continue;
            Color c = face;
            if (d > r - rim) {
                c = kBlack;
            } else if (dx + dy > 0.75 * r) {
                c = shade;
            }
            const double gx = dx + 0.45 * r;
            const double gy = dy + 0.45 * r;
            if (gleam && std::sqrt(gx * gx + gy * gy) < 0.22 * r + 0.5) c = kWhite;
            // Without the gleam, light catches the upper left rim instead.
            if (!gleam && d > r - litInner && d <= r - litOuter && dx + dy < -0.8 * r) c = kWhite;
            Plot(b, px, py, c);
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
    Bitmap glyphs(width, font.CellHeight(), kBlack);
    font.DrawTransparent(glyphs, 0, 0, text, kWhite, platform::Region(glyphs.Bounds()));
    const int left = cx - width;
    for (int y = 0; y < glyphs.Height(); ++y) {
        for (int x = 0; x < glyphs.Width(); ++x) {
            if (glyphs.Pixel(x, y) != kWhite) continue;
            for (int s = 0; s < 4; ++s) Plot(b, left + 2 * x + s % 2 + 2, top + 2 * y + s / 2 + 2, kBlack);
        }
    }
    for (int y = 0; y < glyphs.Height(); ++y) {
        for (int x = 0; x < glyphs.Width(); ++x) {
            if (glyphs.Pixel(x, y) != kWhite) continue;
            const Color c = y < glyphs.Height() / 2 ? kYellow : kVgaDarkYellow;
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
    {kRed, kVgaDarkRed, kWhite},    {kYellow, kVgaDarkYellow, kBlack},
    {kGreen, kVgaDarkGreen, kBlack},    {kCyan, kVgaDarkCyan, kBlack},
    {kMagenta, kVgaDarkMagenta, kWhite}, {kWhite, kLightGrey, kBlack},
    {kBlue, kVgaDarkBlue, kWhite},
};

Bitmap MakePicture() {
    Bitmap b(273, 174, kVgaDarkBlue);

    // A night sky with a few stars, a teal stage floor.
    const int stars[][2] = {{140, 8}, {168, 70}, {200, 12}, {231, 64}, {259, 9}, {150, 96}, {262, 88}, {12, 10},
                            {122, 30}, {246, 36}, {186, 92}, {20, 150}};
    for (const auto& s : stars) {
        Plot(b, s[0], s[1], kWhite);
        Plot(b, s[0] + 1, s[1], kLightGrey);
        Plot(b, s[0] - 1, s[1], kLightGrey);
        Plot(b, s[0], s[1] + 1, kLightGrey);
        Plot(b, s[0], s[1] - 1, kLightGrey);
    }
    b.Fill({0, 150, 273, 174}, kVgaDarkCyan);
    for (int x = 0; x < 273; x += 2) Plot(b, x, 150, kCyan);

    // The drum's stand.
    DrawThickLine(b, 70, 120, 44, 158, 5, kVgaDarkGrey);
    DrawThickLine(b, 86, 120, 112, 158, 5, kVgaDarkGrey);
    b.Fill({34, 157, 123, 163}, kLightGrey);
    b.Fill({34, 162, 123, 164}, kVgaDarkGrey);

    // The drum: a glass sphere behind a wire cage.
    const int cx = 78;
    const int cy = 74;
    const int r = 58;
    for (int dy = -r; dy <= r; ++dy) {
        for (int dx = -r; dx <= r; ++dx) {
            const double d = std::sqrt(double(dx * dx + dy * dy));
            if (d > r + 0.3) continue;
            Color c = ((dx + dy) & 1) ? kVgaDarkCyan : kVgaDarkBlue;  // dithered glass
            if (d > r - 3) c = kLightGrey;
            if (d > r - 1) c = kVgaDarkGrey;
            Plot(b, cx + dx, cy + dy, c);
        }
    }
    for (int spoke = 0; spoke < 8; ++spoke) {
        const double a = spoke * 3.14159265358979 / 8;
        const int ex = static_cast<int>(std::lround((r - 3) * std::cos(a)));
        const int ey = static_cast<int>(std::lround((r - 3) * std::sin(a)));
        DrawThickLine(b, cx - ex, cy - ey, cx + ex, cy + ey, 1, kVgaDarkGrey);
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
    DrawBall(b, cx, cy, 5, kLightGrey, kVgaDarkGrey);

    // The title and the game, on the right.
    DrawTitle(b, 206, 16, "Sortilex");
    DrawCentredText(b, 206, 52, "Lotto 6/49", kWhite);

    // Six drawn balls on the rail, fed by a chute from the drum.
    DrawThickLine(b, 128, 104, 140, 128, 3, kLightGrey);
    b.Fill({136, 140, 270, 143}, kLightGrey);
    b.Fill({136, 143, 270, 144}, kVgaDarkGrey);
    const int drawn[6] = {1, 16, 21, 23, 39, 45};
    for (int k = 0; k < 6; ++k) {
        const BallColours& colours = kBallColours[(k + 3) % std::size(kBallColours)];
        DrawNumberedBall(b, 147 + 22 * k, 129, 10, drawn[k], colours.face, colours.shade, colours.ink);
    }

    // A thin frame around the whole picture.
    for (int x = 0; x < 273; ++x) {
        Plot(b, x, 0, kLightGrey);
        Plot(b, x, 173, kBlack);
    }
    for (int y = 0; y < 174; ++y) {
        Plot(b, 0, y, kLightGrey);
        Plot(b, 272, y, kBlack);
    }
    return b;
}

}  // namespace

// The 32-pixel design drawn at size: the ball by its geometry, the initials by the outline
// through the centres of their glyph pixels (where the glyph, read as a surface between its
// pixel centres, is at least half lit). The initials' one-pixel gaps close below 24 pixels, so
// smaller icons show the ball alone.
Bitmap DrawIcon(int size) {
    const double scale = size / 32.0;
    Bitmap b(size, size, kWhite);
    DrawBall(b, 15, 15, 15, kBlue, kVgaDarkBlue, false, scale);
    if (size < 24) return b;
    const platform::Font& font = platform::Font::System();
    const std::string initials = "SX";
    Bitmap glyphs(32, 32, kBlack);
    font.DrawTransparent(glyphs, 16 - font.TextWidth(initials) / 2, 8, initials, kWhite,
                         platform::Region(glyphs.Bounds()));
    const auto lit = [&glyphs](int x, int y) {
        const bool inside = x >= 0 && y >= 0 && x < glyphs.Width() && y < glyphs.Height();
        return inside && glyphs.Pixel(x, y) == kWhite ? 1.0 : 0.0;
    };
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            const double u = (px + 0.5) / scale - 0.5;
            const double v = (py + 0.5) / scale - 0.5;
            const int x = static_cast<int>(std::floor(u));
            const int y = static_cast<int>(std::floor(v));
            const double fx = u - x;
            const double fy = v - y;
            const double level = (lit(x, y) * (1 - fx) + lit(x + 1, y) * fx) * (1 - fy) +
                                 (lit(x, y + 1) * (1 - fx) + lit(x + 1, y + 1) * fx) * fy;
            if (level >= 0.5) b.SetPixel(px, py, kWhite);
        }
    }
    return b;
}

std::vector<std::uint8_t> DrawIconWithAlpha(int size) {
    const Bitmap drawn = DrawIcon(size);
    const double scale = size / 32.0;
    // The ball of DrawIcon: centre (15, 15), radius 15 in units, its pixels drawn where their
    // centre lies within 0.3 units of the circle.
    constexpr double kCentre = 15, kReach = 15 + 0.3;
    const auto inside = [scale](double px, double py) {
        const double dx = px / scale - 0.5 - kCentre;
        const double dy = py / scale - 0.5 - kCentre;
        return dx * dx + dy * dy <= kReach * kReach;
    };
    constexpr int kSamples = 4;  // a pixel's coverage: 4 by 4 points across it
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(size) * size * 4);
    for (int py = 0; py < size; ++py) {
        for (int px = 0; px < size; ++px) {
            int covered = 0;
            for (int sy = 0; sy < kSamples; ++sy) {
                for (int sx = 0; sx < kSamples; ++sx) {
                    covered += inside(px + (sx + 0.5) / kSamples, py + (sy + 0.5) / kSamples) ? 1 : 0;
                }
            }
            // A pixel the ball only touches is part of its black rim, not of the white ground.
            const Color colour = inside(px + 0.5, py + 0.5) || covered == 0 ? drawn.Pixel(px, py) : kBlack;
            std::uint8_t* out = &rgba[(static_cast<std::size_t>(py) * size + px) * 4];
            out[0] = colour.r;
            out[1] = colour.g;
            out[2] = colour.b;
            out[3] = static_cast<std::uint8_t>((255 * covered + kSamples * kSamples / 2) / (kSamples * kSamples));
        }
    }
    return rgba;
}

const Bitmap& Picture() {
    static const Bitmap picture = MakePicture();
    return picture;
}

const Bitmap& Icon() {
    static const Bitmap icon = DrawIcon(32);
    return icon;
}

}  // namespace resources
