/*
 * Turns the words of a command line into engine values and back into text. The argument parsers
 * return nothing on success and otherwise a message that begins with the argument's name, so that
 * a caller only has to add its own context. Text quoted in the messages for sides, depths and
 * variants passes through Shown first.
 */
#include "tools/engine/boardparse.h"

#include <charconv>

#include "engine/notation/variantnames.h"
#include "engine/rules/boardcheck.h"
#include "engine/rules/settings.h"

namespace {

// Returns -1 for a character that is no hex digit; both letter cases are accepted.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

} // namespace

std::string Shown(std::string_view text) {
    std::string shown;
    for (char c : text.substr(0, 20))
        shown += (c >= ' ' && c <= '~') ? c : '?';
    // The dots stand outside the 20-character limit: 25 letters give 20 letters and "...", all
    // within the quotes.
    if (text.size() > 20) shown += "...";
    return "'" + shown + "'";
}

ParseError ParseBoardArg(std::string_view text, Board* out) {
    if (text == "start") {
        SetStartPosition(out);
        return std::nullopt;
    }
    constexpr std::size_t digits = 2 * sizeof(Board);
    if (text.size() != digits)
        return "BOARD has " + std::to_string(text.size()) + " characters instead of 128 hex digits";
    unsigned char bytes[sizeof(Board)];
    // All digits are checked before any is converted, so the -1 of HexValue cannot enter the
    // arithmetic below. Positions in the message count from 1.
    for (std::size_t i = 0; i < digits; ++i) {
        if (HexValue(text[i]) < 0)
            return "BOARD has '" +
                   std::string(1, text[i] >= ' ' && text[i] <= '~' ? text[i] : '?') +
                   "' at position " + std::to_string(i + 1) + ", which is no hex digit";
    }
    // The high digit comes first: "a3" gives 10 * 16 + 3 = 163.
    for (std::size_t i = 0; i < sizeof(Board); ++i)
        bytes[i] =
            static_cast<unsigned char>(HexValue(text[2 * i]) * 16 + HexValue(text[2 * i + 1]));
    if (auto error = BoardFromBytes(bytes, sizeof(bytes), out)) return "BOARD: " + *error;
    return std::nullopt;
}

ParseError ParseSideArg(std::string_view text, int* out) {
    if (text == "1" || text == "2") {
        *out = text[0] - '0';
        return std::nullopt;
    }
    return "SIDE " + Shown(text) + " is neither 1 nor 2";
}

ParseError ParseDepthArg(std::string_view text, int* out) {
    // Exactly one character is accepted, so "08" and "+3" are refused.
    if (text.size() == 1 && text[0] >= '0' && text[0] <= '8') {
        *out = text[0] - '0';
        return std::nullopt;
    }
    return "DEPTH " + Shown(text) + " is not a number from 0 to 8";
}

ParseError ParseVariantArg(std::string_view text, int* out) {
    if (const std::optional<int> variant = VariantOfToolName(text)) {
        *out = *variant;
        return std::nullopt;
    }
    return "VARIANT " + Shown(text) + " is neither " + std::string(NamesOf(KingMustDie).tool) +
           " nor " + std::string(NamesOf(AllMustDie).tool);
}

// Files form the outer loop, so cell (1, 0) starts at character 16. The cast to unsigned keeps the
// shift within 0 to 15 even for a negative cell.
std::string BoardToHex(const Board& board) {
    static constexpr char hex[] = "0123456789abcdef";
    std::string text;
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r) {
            const auto byte = static_cast<unsigned char>(board.cell[f][r]);
            text += hex[byte >> 4];
            text += hex[byte & 15];
        }
    return text;
}

std::optional<int> NumberIn(std::string_view text, int low, int high) {
    int n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    // The end must be reached, or "12x" would count as 12. A number too large for int arrives as
    // an error code and is refused as well.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || n < low ||
        n > high)
        return std::nullopt;
    return n;
}
