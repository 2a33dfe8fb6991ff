#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace archive {

// A text file saved as UTF-16 ("Unicode" in a common editor) starts with a byte order mark.
enum class Utf16Order { Little, Big };
// The order its first two bytes give, or nothing when the text is not UTF-16 with a mark.
std::optional<Utf16Order> Utf16OrderOf(std::string_view start);

// Turns UTF-16 bytes, fed in pieces of any size, into UTF-8. A unit split between two pieces
// waits for the next; an unpaired surrogate becomes U+FFFD.
class Utf16Decoder {
public:
    explicit Utf16Decoder(Utf16Order order) : order_(order) {}
    // Appends the UTF-8 of the complete characters in bytes (and what was left of the last piece).
    void Feed(std::string_view bytes, std::string& utf8);
    // Appends what is left at the end of the text: U+FFFD for half a unit or a lone surrogate.
    void Finish(std::string& utf8);

private:
    void Unit(std::uint16_t unit, std::string& utf8);

    Utf16Order order_;
    std::optional<unsigned char> oddByte_;
    std::optional<std::uint16_t> highSurrogate_;
    bool started_ = false;
};

// The whole of a UTF-16 text, its byte order mark dropped, as UTF-8.
std::string Utf16ToUtf8(std::string_view bytes, Utf16Order order);

}  // namespace archive
