/*
 * Converts chess positions to and from FEN text, in a classic form that drops castling and en
 * passant and a variant form that keeps both. ReadFen splits the text at white space, fills the
 * board, checks the form of the other fields and hands the finished board to CheckBoard.
 * ReadVariantFen runs ReadFen first, then splits the same text again to give the castling and en
 * passant fields a meaning against that board. Failures come back as text in the result. Among the
 * helpers, an empty optional means success from ReadPlacement and ReadEnPassant, but failure from
 * ReadCastling and Count.
 */
#include "engine/notation/fen.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "engine/notation/asciicase.h"
#include "engine/rules/boardcheck.h"

namespace {

// Used in both directions: ReadPlacement turns an index into a kind and WriteFen turns a kind back
// into a letter, so the order must follow PieceKind.
constexpr std::string_view Kinds = "pnbrqk"; // by PieceKind - 1

// The fields are views into `text`, so the caller's characters must outlive them. Runs of white
// space count as one separator, so no field is ever empty.
std::vector<std::string_view> Fields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t at = 0;
    while (at < text.size()) {
        const std::size_t begin = text.find_first_not_of(" \t\r\n", at);
        if (begin == std::string_view::npos) break;
        const std::size_t end = std::min(text.find_first_of(" \t\r\n", begin), text.size());
        fields.push_back(text.substr(begin, end - begin));
        at = end;
    }
    return fields;
}

std::string Counted(std::size_t count, const char* thing) {
    return std::to_string(count) + ' ' + thing + (count == 1 ? "" : "s");
}

// Makes input fit for an error message: at most 20 bytes are shown, and each byte outside
// printable ASCII becomes a question mark.
std::string Quoted(std::string_view field) {
    std::string shown;
    for (char c : field.substr(0, 20))
        shown += (c >= ' ' && c <= '~') ? c : '?';
    return "\"" + shown + (field.size() > 20 ? "...\"" : "\"");
}

// Returns the reason for a refusal, or nothing when the whole board was read. Rank index 0 is
// FEN's rank 8, which comes first in the text, hence the 8 - rank in the messages. After a refusal
// the board may be partly filled.
std::optional<std::string> ReadPlacement(std::string_view field, Board* board) {
    *board = Board{};
    int rank = 0, file = 0;
    for (char c : field) {
        if (c == '/') {
            if (file != 8)
                return "rank " + std::to_string(8 - rank) + " has " + std::to_string(file) +
                       " squares instead of 8";
            // The eighth slash brings rank to 8 and stops the reading here, before a further piece
            // could be written outside the board.
            if (++rank == 8) return "the board has more than 8 ranks";
            file = 0;
        } else if (c >= '1' && c <= '8') {
            // The digits 0 and 9 do not get here; they fall through to the piece branch and are
            // refused there.
            file += c - '0';
            if (file > 8) return "rank " + std::to_string(8 - rank) + " has more than 8 squares";
        } else {
            const char lower = AsciiLower(c);
            const std::size_t kind = Kinds.find(lower);
            if (kind == std::string_view::npos) {
                std::string reason = Quoted(std::string_view(&c, 1));
                return reason += " is no piece";
            }
            // Checked before the write, because file is the index: a rank such as "8p" is already
            // full when the pawn comes.
            if (file == 8) return "rank " + std::to_string(8 - rank) + " has more than 8 squares";
            const int side = c == lower ? Side1 : Side2;
            // A capital is Side2. For 'N' the index in Kinds is 1, so the code is 2 * 10 + 1 + 1 =
            // 22; 'n' gives 12.
            board->cell[file++][rank] = static_cast<PieceCode>(side * 10 + int(kind) + 1);
        }
    }
    if (rank != 7) return "the board has " + Counted(rank + 1, "rank") + " instead of 8";
    // No slash follows the last rank, so its length has to be checked here.
    if (file != 8) return "rank 1 has " + std::to_string(file) + " squares instead of 8";
    return std::nullopt;
}

bool IsCastlingField(std::string_view field) {
    if (field == "-") return true;
    // KQkq, and the files of Shredder and X-FEN; they mean nothing here.
    return !field.empty() && field.size() <= 4 &&
           field.find_first_not_of("KQkqABCDEFGHabcdefgh") == std::string_view::npos;
}

// Tests the form alone; whether the square suits the side to move and the pawns is left to
// ReadEnPassant.
bool IsEnPassantField(std::string_view field) {
    return field == "-" || (field.size() == 2 && field[0] >= 'a' && field[0] <= 'h' &&
                            (field[1] == '3' || field[1] == '6'));
}

// The rights of "KQkq" (any order, each at most once) or "-".
std::optional<std::uint8_t> ReadCastling(std::string_view field) {
    if (field == "-") return 0;
    static constexpr std::string_view Letters = "KQkq"; // by CastlingRight bit
    std::uint8_t rights = 0;
    for (char c : field) {
        const std::size_t at = Letters.find(c);
        // The npos test must come first, since npos is no valid shift. A letter whose bit is
        // already set is refused, so "KK" fails, while "Kq" gives 1 + 8 = 9.
        if (at == std::string_view::npos || (rights >> at & 1)) return std::nullopt;
        rights |= static_cast<std::uint8_t>(1u << at);
    }
    return field.empty() ? std::nullopt : std::optional<std::uint8_t>(rights);
}

// The rights whose king and rook still stand where castling needs them.
std::uint8_t StandingRights(const Board& b, std::uint8_t rights) {
    struct Right {
        std::uint8_t bit;
        int side, rookFile;
    };
    static constexpr Right All[4] = {{WhiteKingside, Side2, 7},
                                     {WhiteQueenside, Side2, 0},
                                     {BlackKingside, Side1, 7},
                                     {BlackQueenside, Side1, 0}};
    for (const Right& r : All) {
        const int back = BackRankOf(r.side);
        // A right without its king on the e-file or its rook in the corner is dropped silently,
        // not reported as an error.
        if (b.cell[4][back] != r.side * 10 + King || b.cell[r.rookFile][back] != r.side * 10 + Rook)
            rights &= static_cast<std::uint8_t>(~r.bit);
    }
    return rights;
}

std::string CastlingText(std::uint8_t rights) {
    std::string text;
    for (int bit = 0; bit < 4; ++bit)
        if (rights >> bit & 1) text += "KQkq"[bit];
    return text.empty() ? "-" : text;
}

// The en passant square: behind a pawn of the side that has just moved, which has come from
// the square beyond it.
std::optional<std::string> ReadEnPassant(std::string_view field, const VariantPosition& p,
                                         SquareRef* square) {
    *square = NoSquare;
    if (field == "-") return std::nullopt;
    // The field must have passed IsEnPassantField, as its two characters are read unchecked.
    // Example: "e6" with Side2 to move gives file 4 and rank 2; ranks 1 and 2 of that file must be
    // empty and rank 3 must hold the Side1 pawn, code 11.
    const int mover = OpponentOf(p.sideToMove), d = PawnDirectionOf(mover);
    const int file = field[0] - 'a', rank = '8' - field[1];
    if (rank != BackRankOf(mover) + 2 * d || p.board.cell[file][rank] != 0 ||
        p.board.cell[file][rank - d] != 0 || p.board.cell[file][rank + d] != mover * 10 + Pawn)
        return Quoted(field) + " is no square a pawn has just passed over";
    *square = MakeSquare(file, rank);
    return std::nullopt;
}

std::optional<int> Count(std::string_view field, int lowest) {
    int value = 0;
    // from_chars skips no blanks and reports overflow as an error. It stops at the first character
    // that is no digit, so "12x" is caught by comparing end; a negative number parses and is
    // refused by `lowest`.
    const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (error != std::errc{} || end != field.data() + field.size() || value < lowest ||
        value > 1000000)
        return std::nullopt;
    return value;
}

} // namespace

FenPosition InitialFenPosition() {
    FenPosition position;
    SetStartPosition(&position.board);
    return position;
}

std::string WriteFen(const FenPosition& position) {
    std::string fen;
    for (int rank = 0; rank < 8; ++rank) {
        if (rank > 0) fen += '/';
        int empty = 0;
        for (int file = 0; file < 8; ++file) {
            const int code = position.board.cell[file][rank];
            if (code == 0) {
                ++empty;
                continue;
            }
            if (empty > 0) fen += static_cast<char>('0' + empty);
            empty = 0;
            // Kinds has no letter for an empty square, so code 0 must have been handled above.
            const char letter = Kinds[KindOf(code) - 1];
            fen += SideOf(code) == Side2 ? static_cast<char>(letter - 'a' + 'A') : letter;
        }
        // Writes the empty squares at the end of the rank, which no piece came after to flush.
        if (empty > 0) fen += static_cast<char>('0' + empty);
    }
    fen += position.sideToMove == Side2 ? " w - - " : " b - - ";
    return fen + std::to_string(position.halfMoveClock) + ' ' + std::to_string(position.moveNumber);
}

std::variant<FenPosition, std::string> ReadFen(std::string_view text) {
    const std::vector<std::string_view> fields = Fields(text);
    // The clocks may be left out, as EPD and some programs do; they then start afresh.
    if (fields.size() != 2 && fields.size() != 4 && fields.size() != 6)
        return "FEN: " + Counted(fields.size(), "field") +
               " instead of 6 (board, side, castling, en passant, clock, move number)";
    FenPosition position;
    if (auto error = ReadPlacement(fields[0], &position.board)) return "FEN: " + *error;
    if (fields[1] == "w")
        position.sideToMove = Side2;
    else if (fields[1] == "b")
        position.sideToMove = Side1;
    else
        return "FEN: the side to move is " + Quoted(fields[1]) + ", neither w nor b";
    // In the classic form these two fields are checked but not stored, so writing the position
    // again gives "- -".
    if (fields.size() >= 4) {
        if (!IsCastlingField(fields[2]))
            return "FEN: " + Quoted(fields[2]) + " is no castling field";
        if (!IsEnPassantField(fields[3]))
            return "FEN: " + Quoted(fields[3]) + " is no en passant square";
    }
    if (fields.size() == 6) {
        const std::optional<int> clock = Count(fields[4], 0);
        if (!clock) return "FEN: the half-move clock " + Quoted(fields[4]) + " is no count";
        const std::optional<int> number = Count(fields[5], 1);
        if (!number) return "FEN: the move number " + Quoted(fields[5]) + " is no count from 1";
        position.halfMoveClock = *clock;
        position.moveNumber = *number;
    }
    if (auto error = CheckBoard(position.board)) return "FEN: " + *error;
    return position;
}

std::string WriteVariantFen(const VariantPosition& position) {
    FenPosition classic{position.board, position.sideToMove, position.halfMoveClock,
                        position.moveNumber};
    std::string fen = WriteFen(classic);
    // The classic FEN's fields after the board and side, " - - ", get the real ones.
    const std::size_t side = fen.find(' ');
    // Stays a dash when there is no square; otherwise the assignment replaces it with the file
    // letter, and the rank digit is appended.
    std::string enPassant = "-";
    if (position.enPassant != NoSquare) {
        enPassant = static_cast<char>('a' + SquareFile(position.enPassant));
        enPassant += static_cast<char>('8' - SquareRank(position.enPassant));
    }
    // `side` is the space after the board. In " w - - 0 1" the first side + 2 characters end with
    // the w, and side + 6 is the space before the clock. These offsets rely on WriteFen writing
    // one character for each of the two fields.
    return fen.substr(0, side + 2) + ' ' + CastlingText(position.castling) + ' ' + enPassant +
           fen.substr(side + 6);
}

// Castling is read more strictly than in ReadFen: file letters such as "HAha" pass there but are
// refused here.
std::variant<VariantPosition, std::string> ReadVariantFen(std::string_view text) {
    auto classic = ReadFen(text);
    if (auto* error = std::get_if<std::string>(&classic)) return *error;
    const FenPosition& read = std::get<FenPosition>(classic);
    VariantPosition position;
    position.board = read.board;
    position.sideToMove = read.sideToMove;
    position.halfMoveClock = read.halfMoveClock;
    position.moveNumber = read.moveNumber;
    const std::vector<std::string_view> fields = Fields(text);
    // With just a board and a side, castling and en passant keep the defaults of VariantPosition.
    if (fields.size() < 4) return position;
    const std::optional<std::uint8_t> rights = ReadCastling(fields[2]);
    if (!rights) return "FEN: " + Quoted(fields[2]) + " is no castling field (KQkq or -)";
    position.castling = StandingRights(position.board, *rights);
    // The position is read and written in one call: the board and side to move must be set by now,
    // and enPassant is the one member changed.
    if (auto error = ReadEnPassant(fields[3], position, &position.enPassant))
        return "FEN: " + *error;
    return position;
}
