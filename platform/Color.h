#pragma once

#include <cstdint>
#include <string>

namespace platform {

// A 24-bit RGB colour, in a whole word: a Pen or a Brush holding one copies as words, where three
// bytes would be put together through the stack, a store that the next load waits for.
struct Color {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    std::uint8_t unused = 0;

    constexpr bool operator==(const Color&) const = default;
#ifdef __EMSCRIPTEN__
    // The page's screen holds its pixels as its canvas does, the bytes R, G, B and 255, so that
    // the canvas is given the screen's own memory, nothing converted.
    constexpr std::uint32_t Packed() const {
        return 0xFF000000u | (std::uint32_t{b} << 16) | (std::uint32_t{g} << 8) | r;
    }
    static constexpr Color FromPacked(std::uint32_t v) {
        return {static_cast<std::uint8_t>(v), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v >> 16)};
    }
#else
    constexpr std::uint32_t Packed() const { return (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b; }
    static constexpr Color FromPacked(std::uint32_t v) {
        return {static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 8), static_cast<std::uint8_t>(v)};
    }
#endif
};

// Lower-case six-digit hex, as the trace prints colours ("c0c0c0").
std::string ToHex(Color color);

// The palette: every colour the program draws with, each defined once. The views' own dark
// colours are half intensity, 127. The sixteen VGA colours, which the window chrome, the picture
// and the icon use, are black, white, light grey, the six full colours and the seven VGA dark
// colours, 128. A using-directive for platform::palette brings in the colours alone.
inline namespace palette {
inline constexpr Color kBlack{0, 0, 0};
inline constexpr Color kWhite{255, 255, 255};
inline constexpr Color kLightGrey{192, 192, 192};
inline constexpr Color kRed{255, 0, 0};
inline constexpr Color kGreen{0, 255, 0};
inline constexpr Color kBlue{0, 0, 255};
inline constexpr Color kYellow{255, 255, 0};
inline constexpr Color kMagenta{255, 0, 255};
inline constexpr Color kCyan{0, 255, 255};

inline constexpr Color kGrey{127, 127, 127};
inline constexpr Color kDarkRed{127, 0, 0};
inline constexpr Color kDarkGreen{0, 127, 0};
inline constexpr Color kDarkBlue{0, 0, 127};
inline constexpr Color kPurple{127, 0, 127};
inline constexpr Color kViolet{127, 0, 255};
inline constexpr Color kOrange{255, 127, 0};

inline constexpr Color kVgaDarkGrey{128, 128, 128};
inline constexpr Color kVgaDarkRed{128, 0, 0};
inline constexpr Color kVgaDarkGreen{0, 128, 0};
inline constexpr Color kVgaDarkYellow{128, 128, 0};
inline constexpr Color kVgaDarkBlue{0, 0, 128};  // the active caption bar
inline constexpr Color kVgaDarkMagenta{128, 0, 128};
inline constexpr Color kVgaDarkCyan{0, 128, 128};
}  // namespace palette

}  // namespace platform
