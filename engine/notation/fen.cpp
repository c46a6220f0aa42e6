#include "engine/notation/fen.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <vector>

#include "engine/notation/asciicase.h"
#include "engine/rules/boardcheck.h"

namespace {

constexpr std::string_view Kinds = "pnbrqk"; // by PieceKind - 1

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

std::string Quoted(std::string_view field) {
    std::string shown;
    for (char c : field.substr(0, 20))
        shown += (c >= ' ' && c <= '~') ? c : '?';
    return "\"" + shown + (field.size() > 20 ? "...\"" : "\"");
}

std::optional<std::string> ReadPlacement(std::string_view field, Board* board) {
    *board = Board{};
    int rank = 0, file = 0;
    for (char c : field) {
        if (c == '/') {
            if (file != 8)
                return "rank " + std::to_string(8 - rank) + " has " + std::to_string(file) +
                       " squares instead of 8";
            if (++rank == 8) return "the board has more than 8 ranks";
            file = 0;
        } else if (c >= '1' && c <= '8') {
            file += c - '0';
            if (file > 8) return "rank " + std::to_string(8 - rank) + " has more than 8 squares";
        } else {
            const char lower = AsciiLower(c);
            const std::size_t kind = Kinds.find(lower);
            if (kind == std::string_view::npos) {
                std::string reason = Quoted(std::string_view(&c, 1));
                return reason += " is no piece";
            }
            if (file == 8) return "rank " + std::to_string(8 - rank) + " has more than 8 squares";
            const int side = c == lower ? Side1 : Side2;
            board->cell[file++][rank] = static_cast<PieceCode>(side * 10 + int(kind) + 1);
        }
    }
    if (rank != 7) return "the board has " + Counted(rank + 1, "rank") + " instead of 8";
    if (file != 8) return "rank 1 has " + std::to_string(file) + " squares instead of 8";
    return std::nullopt;
}

bool IsCastlingField(std::string_view field) {
    if (field == "-") return true;
    // KQkq, and the files of Shredder and X-FEN; they mean nothing here.
    return !field.empty() && field.size() <= 4 &&
           field.find_first_not_of("KQkqABCDEFGHabcdefgh") == std::string_view::npos;
}

bool IsEnPassantField(std::string_view field) {
    return field == "-" || (field.size() == 2 && field[0] >= 'a' && field[0] <= 'h' &&
                            (field[1] == '3' || field[1] == '6'));
}

std::optional<int> Count(std::string_view field, int lowest) {
    int value = 0;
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
            const char letter = Kinds[KindOf(code) - 1];
            fen += SideOf(code) == Side2 ? static_cast<char>(letter - 'a' + 'A') : letter;
        }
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
