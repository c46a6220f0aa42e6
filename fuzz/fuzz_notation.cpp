// Text from the clipboard or a file, read as FEN, as PGN and as a move: any text is either
// refused with a one-line reason or gives a sound position or game, and what we write of it
// reads back the same.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/notation/fen.h"
#include "engine/rules/movegen.h"
#include "engine/notation/notation.h"
#include "engine/notation/pgn.h"
#include "fuzz/boardexercise.h"
#include "fuzz/fuzzcheck.h"

namespace {

bool SameBoard(const Board& a, const Board& b) {
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r)
            if (a.cell[f][r] != b.cell[f][r]) return false;
    return true;
}

bool Allowed(const Board& board, int side, PackedMove move) {
    MoveList list;
    // An empty list gives -1, so the loop is skipped and no move counts as allowed.
    const int last = GenerateMoves(&board, list, side);
    for (int k = 0; k <= last; ++k)
        if (list[k] == move) return true;
    return false;
}

void TryMove(const FenPosition& at, std::string_view text) {
    // Text that names no move here is simply passed over.
    if (const auto move = ParseMove(at.board, at.sideToMove, text)) {
        FUZZ_CHECK(Allowed(at.board, at.sideToMove, *move), "a parsed move is an allowed move");
        const std::string san = SanMove(at.board, at.sideToMove, *move);
        // Compares the whole result, so SAN that fails to parse is caught as well as SAN that
        // names another move.
        FUZZ_CHECK(ParseMove(at.board, at.sideToMove, san) == move, "its SAN names it again");
    }
}

void TryFen(std::string_view text) {
    const auto read = ReadFen(text);
    if (const auto* error = std::get_if<std::string>(&read)) {
        CheckRefusalMessage(*error);
        return;
    }
    const FenPosition& position = std::get<FenPosition>(read);
    ExerciseAcceptedBoard(position.board);
    // The input may spell the position differently from WriteFen, so it is the written form that
    // must survive another reading.
    const std::string fen = WriteFen(position);
    const auto again = ReadFen(fen);
    FUZZ_CHECK(std::holds_alternative<FenPosition>(again), "a written FEN is read back");
    FUZZ_CHECK(SameBoard(std::get<FenPosition>(again).board, position.board), "the same board");
    // SameBoard looks at the cells alone; comparing the texts covers whatever else WriteFen puts
    // down.
    FUZZ_CHECK(WriteFen(std::get<FenPosition>(again)) == fen, "the same FEN");
    // The second half of the text doubles as a move: 9 bytes are cut at 4, leaving five. The cut
    // never passes the end, so substr cannot throw.
    TryMove(position, text.substr(text.size() / 2));
}

void TryPgn(std::string_view text, int variant) {
    const auto read = ReadPgn(text, variant);
    if (const auto* error = std::get_if<std::string>(&read)) {
        CheckRefusalMessage(*error);
        return;
    }
    const PgnGame& game = std::get<PgnGame>(read);
    for (std::size_t ply = 0; ply < game.game.Moves().size(); ++ply) {
        // Each move is tested against the position it is played from, not the one it leads to.
        const FenPosition at = game.game.PositionAt(ply);
        FUZZ_CHECK(Allowed(at.board, at.sideToMove, game.game.Moves()[ply]),
                   "every move of a game read is allowed");
    }
    const std::string pgn = WritePgn(game.game, game.header);
    // Reads with the opposite variant, 0 for 1 and 1 for 0, so a reading that leaned on the
    // argument instead of the written text can show up as a difference below.
    const auto again = ReadPgn(pgn, 1 - variant);
    FUZZ_CHECK(std::holds_alternative<PgnGame>(again), "a written PGN is read back");
    const PgnGame& back = std::get<PgnGame>(again);
    FUZZ_CHECK(back.game.Moves() == game.game.Moves(), "the same moves");
    FUZZ_CHECK(back.game.Result() == game.game.Result(), "the same result");
    FUZZ_CHECK(WritePgn(back.game, back.header) == pgn, "the same PGN");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TryFen(text);
    TryPgn(text, 1);
    TryPgn(text, 0);
    // Gives the move parser a position to work on even when the text is no FEN.
    TryMove(InitialFenPosition(), text);
    return 0;
}
