/*
 * Splits move text into its parts, tests those parts against a concrete move, and builds SAN from
 * facts already gathered. No board is needed: callers supply kinds, squares and the capture flag.
 * SplitMoveText and FitsMoveText serve reading, with parts the text leaves out matching anything
 * or a default, and SanText serves writing.
 */
#include "engine/notation/santext.h"

#include "engine/notation/asciicase.h"

namespace {

constexpr char PieceLetters[] = " PNBRQK"; // by PieceKind; a pawn has no letter in SAN

// Starts at Pawn to pass over the blank at index 0. Only capitals match, which keeps the "b" of
// "bxc3" a file and not a bishop.
int KindOfLetter(char c) {
    for (int kind = Pawn; kind <= King; ++kind)
        if (PieceLetters[kind] == c) return kind;
    return NoKind;
}

bool IsFileChar(char c) { return c >= 'a' && c <= 'h'; }
bool IsRankChar(char c) { return c >= '1' && c <= '8'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

std::string SquareText(int file, int rank) {
    return {static_cast<char>('a' + file), static_cast<char>('8' - rank)};
}

} // namespace

std::string_view TrimmedMoveText(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // Signs go one at a time from the end, so "Qh5+!" loses "!" and then "+".
    while (!text.empty() &&
           (text.back() == '+' || text.back() == '#' || text.back() == '!' || text.back() == '?'))
        text.remove_suffix(1);
    return text;
}

std::optional<MoveText> SplitMoveText(std::string_view text) {
    text = TrimmedMoveText(text);
    MoveText m;
    // A letter after the target square names the promotion: "e8=Q", "e8Q", "e7e8q".
    if (text.size() >= 3 && IsLetter(text.back())) {
        m.promotion = text.back();
        text.remove_suffix(text[text.size() - 2] == '=' ? 2 : 1);
    }
    // The target is read from the end because all that precedes it is optional: "Nbd2" gives file
    // 3, rank 6, and leaves "Nb" for the steps below.
    if (text.size() < 2 || !IsFileChar(text[text.size() - 2]) || !IsRankChar(text.back()))
        return std::nullopt;
    m.toFile = text[text.size() - 2] - 'a';
    m.toRank = '8' - text.back();
    text.remove_suffix(2);
    if (!text.empty() && KindOfLetter(text[0]) != NoKind) {
        m.kind = KindOfLetter(text[0]);
        text.remove_prefix(1);
    }
    if (!text.empty() && IsFileChar(text[0])) {
        m.fromFile = text[0] - 'a';
        text.remove_prefix(1);
    }
    if (!text.empty() && IsRankChar(text[0])) {
        m.fromRank = '8' - text[0];
        text.remove_prefix(1);
    }
    if (!text.empty() && (text[0] == 'x' || text[0] == ':')) {
        m.capture = true;
        text.remove_prefix(1);
    } else if (!text.empty() && text[0] == '-' && m.Coordinates()) {
        text.remove_prefix(1); // long algebraic, "e2-e4"
    }
    // Each step above takes at most one part, in SAN order, so anything left over means the text
    // is no move.
    if (!text.empty()) return std::nullopt;
    return m;
}

bool FitsMoveText(const MoveText& m, int kind, int fromFile, int fromRank, int toFile, int toRank,
                  bool capture) {
    if (toFile != m.toFile || toRank != m.toRank) return false;
    if (m.fromFile >= 0 && fromFile != m.fromFile) return false;
    if (m.fromRank >= 0 && fromRank != m.fromRank) return false;
    // Without a letter SAN means a pawn, but a move given by both squares names any piece.
    if (m.kind != NoKind ? kind != m.kind : (kind != Pawn && !m.Coordinates())) return false;
    // The test is one-sided: "exd5" needs a capture, but text without "x" also fits a move that
    // captures.
    return !m.capture || capture;
}

int KindOfPromotionLetter(char letter) {
    // The index found is the kind itself: 'Q' becomes 'q' at index 5. The blank and the pawn, 0
    // and 1, are turned down below.
    const std::size_t kind = std::string_view(" pnbrqk").find(AsciiLower(letter));
    return kind == std::string_view::npos || kind <= Pawn ? NoKind : static_cast<int>(kind);
}

std::string SanText(const SanFacts& m) {
    const std::string target = SquareText(m.toFile, m.toRank);
    std::string san;
    if (m.kind == Pawn) {
        if (m.capture) san = {static_cast<char>('a' + m.fromFile), 'x'};
        san += target;
        if (m.promotion != NoKind) san += {'=', PieceLetters[m.promotion]};
        return san;
    }
    san = PieceLetters[m.kind];
    // The file alone is preferred. The rank replaces it when a rival shares the file, and both are
    // written when rivals share file and rank, as in "Qh4e1" with other queens on e4 and h1.
    if (m.rival && (!m.rivalOnFile || m.rivalOnRank)) san += static_cast<char>('a' + m.fromFile);
    if (m.rival && m.rivalOnFile) san += static_cast<char>('8' - m.fromRank);
    if (m.capture) san += 'x';
    return san + target;
}
