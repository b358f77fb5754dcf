// Texts the window tests of every face share, toolkit-free: the Windows tests, cross-built, include it as the Qt
// tests do (through window_test_support.h).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace window_test_text {

// A text in UTF-8, for the messages of failed checks; a lone surrogate comes out as U+FFFD.
inline std::string Utf8(std::u16string_view text) {
    std::string utf8;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        const bool high = c >= 0xD800 && c <= 0xDBFF;
        if (high && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            utf8 += static_cast<char>(c);
        } else if (c < 0x800) {
            utf8 += static_cast<char>(0xC0 | (c >> 6));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            utf8 += static_cast<char>(0xE0 | (c >> 12));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            utf8 += static_cast<char>(0xF0 | (c >> 18));
            utf8 += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            utf8 += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            utf8 += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return utf8;
}

// A number as a list shows it: "5", "2014".
inline std::u16string Number(int value) {
    const std::string digits = std::to_string(value);
    return {digits.begin(), digits.end()};
}

// "first" to "last", as a list of numbers holds them.
inline std::vector<std::u16string> Numbers(int first, int last) {
    std::vector<std::u16string> numbers;
    for (int n = first; n <= last; ++n) numbers.push_back(Number(n));
    return numbers;
}

}  // namespace window_test_text
