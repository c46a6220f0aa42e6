/*
 * Translates between packed moves and their written names by way of the move generator. Writing
 * SAN looks through the generated moves for rivals that reach the same square; reading splits the
 * text into optional parts and returns the one generated move that agrees with all of them. Both
 * take the board as it stands before the move, because piece kind, capture and promotion are read
 * from its squares.
 */
#include "engine/notation/notation.h"

#include <algorithm>
#include <cassert>

#include "engine/rules/movegen.h"

namespace {

constexpr char PieceLetters[] = " PNBRQK"; // by PieceKind; a pawn has no letter in SAN

// Rank index 0 is White's last rank and 7 is Black's, so a pawn 21 arriving on 0 or a pawn 11
// arriving on 7 promotes.
bool IsPromotion(const Board& board, PackedMove move) {
    const int code = board.cell[MoveFromFile(move)][MoveFromRank(move)];
    return (code == 21 && MoveToRank(move) == 0) || (code == 11 && MoveToRank(move) == 7);
}

bool IsCapture(const Board& board, PackedMove move) {
    return board.cell[MoveToFile(move)][MoveToRank(move)] != 0;
}

// The search starts at Pawn, so the blank at index 0 never matches, while "P" does. Case matters:
// "B" is a bishop, but "b" is left to be read as a file.
int KindOfLetter(char c) {
    for (int kind = Pawn; kind <= King; ++kind)
        if (PieceLetters[kind] == c) return kind;
    return NoKind;
}

bool IsFileChar(char c) { return c >= 'a' && c <= 'h'; }
bool IsRankChar(char c) { return c >= '1' && c <= '8'; }

// What a move text says, each part optional but the target: "Nb1xc3=Q" and "e7e8q" alike.
struct MoveText {
    int kind = NoKind; // NoKind: no letter, a pawn in SAN or any piece in coordinates
    int fromFile = -1;
    int fromRank = -1;
    bool capture = false;
    int toFile = -1;
    int toRank = -1;
    char promotion = 0;
};

// Works from the end of the text first, because only the target is compulsory. "Nb1xc3=Q" loses
// "=Q", then "c3" (file 2, rank 5), and what remains is read forwards as N, b, 1 and x.
std::optional<MoveText> Split(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    // Check signs and the glyphs of commentators say nothing about the move itself.
    while (!text.empty() &&
           (text.back() == '+' || text.back() == '#' || text.back() == '!' || text.back() == '?'))
        text.remove_suffix(1);
    MoveText m;
    // A letter after the target square names the promotion: "e8=Q", "e8Q", "e7e8q".
    if (const char last = text.empty() ? 0 : text.back();
        text.size() >= 3 && ((last >= 'A' && last <= 'Z') || (last >= 'a' && last <= 'z'))) {
        m.promotion = last;
        text.remove_suffix(text[text.size() - 2] == '=' ? 2 : 1);
    }
    // Castling ends here as well: in "O-O" the last O is taken for a promotion letter, and the
    // "O-" left over is no square.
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
    } else if (!text.empty() && text[0] == '-' && m.fromFile >= 0 && m.fromRank >= 0) {
        text.remove_prefix(1); // long algebraic, "e2-e4"
    }
    // Leftover characters mean the text was not fully understood, so it is refused rather than
    // matched on the parts that were.
    if (!text.empty()) return std::nullopt;
    return m;
}

bool Fits(const Board& board, const MoveText& m, PackedMove move) {
    if (MoveToFile(move) != m.toFile || MoveToRank(move) != m.toRank) return false;
    if (m.fromFile >= 0 && MoveFromFile(move) != m.fromFile) return false;
    if (m.fromRank >= 0 && MoveFromRank(move) != m.fromRank) return false;
    const int kind = KindOf(board.cell[MoveFromFile(move)][MoveFromRank(move)]);
    // Without a letter SAN means a pawn, but a move given by both squares names any piece.
    const bool coordinates = m.fromFile >= 0 && m.fromRank >= 0;
    if (m.kind != NoKind ? kind != m.kind : (kind != Pawn && !coordinates)) return false;
    // An "x" demands a capture, but a capture written without one still fits.
    if (m.capture && !IsCapture(board, move)) return false;
    // A pawn always becomes a queen here; any other piece named is a move these rules lack.
    if (m.promotion != 0 &&
        (!IsPromotion(board, move) || (m.promotion != 'Q' && m.promotion != 'q')))
        return false;
    // A promotion written without its letter, such as "e8", gets this far and is accepted.
    return true;
}

} // namespace

std::string SquareName(int file, int rank) {
    assert(OnBoard(file, rank));
    return {static_cast<char>('a' + file), static_cast<char>('8' - rank)};
}

std::optional<SquareRef> ParseSquare(std::string_view name) {
    if (name.size() != 2 || !IsFileChar(name[0]) || !IsRankChar(name[1])) return std::nullopt;
    return MakeSquare(name[0] - 'a', '8' - name[1]);
}

std::string CoordinateMove(const Board& board, PackedMove move) {
    assert(move > 0);
    std::string text = SquareName(MoveFromFile(move), MoveFromRank(move)) +
                       SquareName(MoveToFile(move), MoveToRank(move));
    if (IsPromotion(board, move)) text += 'q';
    return text;
}

std::string SanMove(const Board& board, int side, PackedMove move) {
    MoveList list;
    const int last = GenerateMoves(&board, list, side);
    // GenerateMoves returns the index of the last move, not a count, so the end of the list is
    // list + last + 1.
    assert(std::find(list, list + last + 1, move) != list + last + 1);
    const int ff = MoveFromFile(move), fr = MoveFromRank(move);
    const int code = board.cell[ff][fr];
    const std::string target = SquareName(MoveToFile(move), MoveToRank(move));
    const bool capture = IsCapture(board, move);
    std::string san;
    if (KindOf(code) == Pawn) {
        // A capturing pawn always shows its file, as in "exd5", which already tells apart two
        // pawns that can take on the same square.
        if (capture) san = {static_cast<char>('a' + ff), 'x'};
        san += target;
        if (IsPromotion(board, move)) san += "=Q";
        return san;
    }
    bool rival = false, rivalOnFile = false, rivalOnRank = false;
    for (int k = 0; k <= last; ++k) {
        const PackedMove other = list[k];
        if (other == move || MoveToFile(other) != MoveToFile(move) ||
            MoveToRank(other) != MoveToRank(move))
            continue;
        // Only an identical piece can be confused with this one; a rook and a queen already differ
        // by letter.
        if (board.cell[MoveFromFile(other)][MoveFromRank(other)] != code) continue;
        rival = true;
        rivalOnFile |= MoveFromFile(other) == ff;
        rivalOnRank |= MoveFromRank(other) == fr;
    }
    san = PieceLetters[KindOf(code)];
    // The file is enough unless a rival shares it. Rooks on a1 and f1 give "Rae1"; knights on b1
    // and b5 give "N1c3", by rank alone. With one rival on the file and another on the rank, both
    // characters are written.
    if (rival && (!rivalOnFile || rivalOnRank)) san += static_cast<char>('a' + ff);
    if (rival && rivalOnFile) san += static_cast<char>('8' - fr);
    if (capture) san += 'x';
    return san + target;
}

std::optional<PackedMove> ParseMove(const Board& board, int side, std::string_view text) {
    const std::optional<MoveText> wanted = Split(text);
    if (!wanted) return std::nullopt;
    MoveList list;
    const int last = GenerateMoves(&board, list, side);
    std::optional<PackedMove> found;
    for (int k = 0; k <= last; ++k) {
        // Only generated moves are compared, so a well-formed text for a move the rules forbid
        // finds nothing.
        if (!Fits(board, *wanted, list[k])) continue;
        if (found) return std::nullopt; // "Nd2" when both knights can go there
        found = list[k];
    }
    return found;
}
