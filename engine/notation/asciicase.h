// Case of ASCII letters, for the names and words that programs exchange. The C library's
// tolower follows the locale, which may turn a byte of a UTF-8 name into another letter.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

/// `c` in lower case when it is an ASCII capital, else `c` itself.
constexpr char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

/// `text` with every ASCII capital in lower case and every other byte as it was.
inline std::string AsciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower)
        c = AsciiLower(c);
    return lower;
}

/// True when `a` and `b` differ at most in the case of ASCII letters.
constexpr bool SameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k)
        if (AsciiLower(a[k]) != AsciiLower(b[k])) return false;
    return true;
}
