/*
 * Converts UTF-16 bytes of either byte order to UTF-8. Feed pairs bytes into 16-bit units, Unit
 * joins surrogates into characters, and AppendUtf8 writes their bytes. Half a unit or a high
 * surrogate left by one piece waits in the decoder for the next, so Finish has to follow the last
 * Feed.
 */
#include "archive/Utf16Text.h"

namespace archive {

namespace {

// The range picks the length: 0x20AC lies below 0x10000 and takes three bytes, E2 82 AC.
void AppendUtf8(char32_t code, std::string& utf8) {
    if (code < 0x80) {
        utf8 += static_cast<char>(code);
    } else if (code < 0x800) {
        utf8 += static_cast<char>(0xC0 | (code >> 6));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        utf8 += static_cast<char>(0xE0 | (code >> 12));
        utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        utf8 += static_cast<char>(0xF0 | (code >> 18));
        utf8 += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        utf8 += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        utf8 += static_cast<char>(0x80 | (code & 0x3F));
    }
}

constexpr char32_t kReplacement = 0xFFFD;

}  // namespace

std::optional<Utf16Order> Utf16OrderOf(std::string_view start) {
    if (start.starts_with("\xFF\xFE")) return Utf16Order::Little;
    if (start.starts_with("\xFE\xFF")) return Utf16Order::Big;
    return std::nullopt;
}

void Utf16Decoder::Unit(std::uint16_t unit, std::string& utf8) {
    if (highSurrogate_) {
        if (unit >= 0xDC00 && unit <= 0xDFFF) {
            // Each surrogate carries ten bits: D83D then DE00 gives 0x10000 + (0x3D << 10) + 0x200
            // = 0x1F600.
            AppendUtf8(0x10000 + ((static_cast<char32_t>(*highSurrogate_) - 0xD800) << 10) + (unit - 0xDC00u), utf8);
            highSurrogate_.reset();
            return;
        }
        // The waiting surrogate found no partner. The current unit still goes through the tests
        // below, as it may itself be a character or a new high surrogate.
        AppendUtf8(kReplacement, utf8);
        highSurrogate_.reset();
    }
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        highSurrogate_ = unit;
    } else if (unit >= 0xDC00 && unit <= 0xDFFF) {
        AppendUtf8(kReplacement, utf8);
    } else if (unit != 0xFEFF || started_) {  // the byte order mark itself is not text
        AppendUtf8(unit, utf8);
    }
    // From the second unit on, 0xFEFF is kept as text.
    started_ = true;
}

void Utf16Decoder::Feed(std::string_view bytes, std::string& utf8) {
    std::size_t i = 0;
    if (oddByte_ && !bytes.empty()) {
        const unsigned char pair[2] = {*oddByte_, static_cast<unsigned char>(bytes[0])};
        oddByte_.reset();
        Unit(order_ == Utf16Order::Little ? static_cast<std::uint16_t>(pair[0] | pair[1] << 8)
                                          : static_cast<std::uint16_t>(pair[0] << 8 | pair[1]),
             utf8);
        i = 1;
    }
    for (; i + 1 < bytes.size(); i += 2) {
        const auto a = static_cast<unsigned char>(bytes[i]);
        const auto b = static_cast<unsigned char>(bytes[i + 1]);
        Unit(order_ == Utf16Order::Little ? static_cast<std::uint16_t>(a | b << 8) : static_cast<std::uint16_t>(a << 8 | b),
             utf8);
    }
    if (i < bytes.size()) oddByte_ = static_cast<unsigned char>(bytes[i]);
}

void Utf16Decoder::Finish(std::string& utf8) {
    // When half a unit and a high surrogate are both left, one U+FFFD stands for the two.
    if (highSurrogate_ || oddByte_) AppendUtf8(kReplacement, utf8);
    highSurrogate_.reset();
    oddByte_.reset();
}

std::string Utf16ToUtf8(std::string_view bytes, Utf16Order order) {
    std::string utf8;
    utf8.reserve(bytes.size() / 2);
    Utf16Decoder decoder(order);
    decoder.Feed(bytes, utf8);
    decoder.Finish(utf8);
    return utf8;
}

}  // namespace archive
