// Text from the clipboard or a file, read as FEN, as PGN and as a move, under the classic rules
// and the online games': any text is either refused with a one-line reason or gives a sound
// position or game, and what we write of it reads back the same.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/notation/fen.h"
#include "engine/notation/notation.h"
#include "engine/notation/pgn.h"
#include "engine/notation/recordsan.h"
#include "engine/notation/rulesnames.h"
#include "engine/notation/variantmoves.h"
#include "engine/rules/movegen.h"
#include "engine/rules/variantmovegen.h"
#include "fuzz/boardexercise.h"
#include "fuzz/fuzzcheck.h"

namespace {

// Compares the cells alone, so nothing else a Board might hold can make two equal positions
// differ.
bool SameBoard(const Board& a, const Board& b) {
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r)
            if (a.cell[f][r] != b.cell[f][r]) return false;
    return true;
}

bool Allowed(const Board& board, int side, PackedMove move) {
    MoveList list;
    // GenerateMoves returns the index of the last move, not a count, which is why the loop runs up
    // to and including it.
    const int last = GenerateMoves(&board, list, side);
    for (int k = 0; k <= last; ++k)
        if (list[k] == move) return true;
    return false;
}

// Text that names no move here is simply passed over. A parsed move must be one the generator
// lists, and must survive being written as SAN and parsed again.
void TryMove(const FenPosition& at, std::string_view text) {
    if (const auto move = ParseMove(at.board, at.sideToMove, text)) {
        FUZZ_CHECK(Allowed(at.board, at.sideToMove, *move), "a parsed move is an allowed move");
        const std::string san = SanMove(at.board, at.sideToMove, *move);
        // Compares an optional with a move, so SAN that no longer parses fails the check just as a
        // different move does.
        FUZZ_CHECK(ParseMove(at.board, at.sideToMove, san) == move, "its SAN names it again");
    }
}

// Generates the whole list afresh for each question, so the answer doesn't lean on anything the
// parser worked out.
bool AllowedOnline(const VariantPosition& at, const Rules& rules, const VariantMove& move) {
    VariantMoveList moves;
    GenerateVariantMoves(at, rules, &moves);
    return std::find(moves.begin(), moves.end(), move) != moves.end();
}

// The online counterpart of TryMove, with a second round trip: the move is also written in long
// algebraic form and read by ParseVariantMove, so both spellings must lead back to it.
void TryOnlineMove(const VariantPosition& at, const Rules& rules, std::string_view text) {
    const auto move = ParseVariantSan(at, rules, text);
    if (!move) return;
    FUZZ_CHECK(AllowedOnline(at, rules, *move), "a parsed online move is an allowed move");
    const std::string san = VariantSanMove(at, rules, *move);
    FUZZ_CHECK(ParseVariantSan(at, rules, san) == move, "its SAN names it again");
    FUZZ_CHECK(ParseVariantMove(at, rules, VariantMoveName(*move)) == move,
               "its long algebraic name names it again");
}

// The text as an online game's FEN, and its second half as a move there under each rules.
void TryVariantFen(std::string_view text) {
    const auto read = ReadVariantFen(text);
    if (const auto* error = std::get_if<std::string>(&read)) {
        CheckRefusalMessage(*error);
        return;
    }
    const VariantPosition& position = std::get<VariantPosition>(read);
    // The comparison is with what was written from the position, not with the input, as the input
    // may spell the same position in another way.
    const std::string fen = WriteVariantFen(position);
    const auto again = ReadVariantFen(fen);
    FUZZ_CHECK(std::holds_alternative<VariantPosition>(again), "a written FEN is read back");
    FUZZ_CHECK(std::get<VariantPosition>(again) == position, "the same online position");
    // The second half starts at size / 2, so 11 bytes give the move text from offset 5 on. Empty
    // text gives an empty move, since substr accepts an offset equal to the size.
    for (const NamedRules& named : OnlineRules)
        TryOnlineMove(position, named.rules, text.substr(text.size() / 2));
}

void TryFen(std::string_view text) {
    const auto read = ReadFen(text);
    if (const auto* error = std::get_if<std::string>(&read)) {
        CheckRefusalMessage(*error);
        return;
    }
    const FenPosition& position = std::get<FenPosition>(read);
    // Comes before the round trip, so an unsound board is caught here rather than showing up later
    // as a puzzling mismatch.
    ExerciseAcceptedBoard(position.board);
    const std::string fen = WriteFen(position);
    const auto again = ReadFen(fen);
    FUZZ_CHECK(std::holds_alternative<FenPosition>(again), "a written FEN is read back");
    FUZZ_CHECK(SameBoard(std::get<FenPosition>(again).board, position.board), "the same board");
    // SameBoard sees only the cells; comparing the two texts also covers whatever else WriteFen
    // puts down.
    FUZZ_CHECK(WriteFen(std::get<FenPosition>(again)) == fen, "the same FEN");
    TryMove(position, text.substr(text.size() / 2));
}

// `variant` must be 0 or 1, because the second reading uses 1 - variant.
void TryPgn(std::string_view text, int variant) {
    const auto read = ReadPgn(text, variant);
    if (const auto* error = std::get_if<std::string>(&read)) {
        CheckRefusalMessage(*error);
        return;
    }
    const PgnGame& game = std::get<PgnGame>(read);
    // Online games carry full moves and rules of their own, so they are replayed step by step;
    // other games are checked through PositionAt.
    if (const std::optional<Rules>& rules = game.game.OnlineGameRules()) {
        FUZZ_CHECK(game.header.variant == AllMustDie, "an online game's header is AllMustDie's");
        const std::vector<std::string> sans = RecordSan(game.game);
        // A copy that the loop moves forward, so at each turn it is the position before move
        // `ply`.
        VariantPosition at = game.game.VariantStart();
        for (std::size_t ply = 0; ply < game.game.FullMoves().size(); ++ply) {
            const VariantMove& move = game.game.FullMoves()[ply];
            // Both checks must come before MakeVariantMove, since a move and its SAN only make
            // sense in the position they are played from.
            FUZZ_CHECK(AllowedOnline(at, *rules, move), "every move of an online game is allowed");
            FUZZ_CHECK(ParseVariantSan(at, *rules, sans[ply]) == move, "its SAN names it again");
            MakeVariantMove(&at, move);
        }
    } else {
        for (std::size_t ply = 0; ply < game.game.Moves().size(); ++ply) {
            const FenPosition at = game.game.PositionAt(ply);
            FUZZ_CHECK(Allowed(at.board, at.sideToMove, game.game.Moves()[ply]),
                       "every move of a game read is allowed");
        }
    }
    const std::string pgn = WritePgn(game.game, game.header);
    // Read back under the opposite variant: a PGN first read with 1 is read again with 0. The
    // round trip holds only if the written text itself settles which rules apply.
    const auto again = ReadPgn(pgn, 1 - variant);
    FUZZ_CHECK(std::holds_alternative<PgnGame>(again), "a written PGN is read back");
    const PgnGame& back = std::get<PgnGame>(again);
    FUZZ_CHECK(IsSameGame(back.game, game.game), "the same game");
    FUZZ_CHECK(back.game.Moves() == game.game.Moves(), "the same moves");
    FUZZ_CHECK(back.game.Result() == game.game.Result(), "the same result");
    // The checks above look at the game alone; equal text also shows that what was written from
    // the header came back.
    FUZZ_CHECK(WritePgn(back.game, back.header) == pgn, "the same PGN");
}

} // namespace

// Sends the same bytes through every reader in turn. A refusal by one doesn't end the run, so each
// input reaches them all.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The view has a length and no closing zero byte, and may hold zero bytes inside, so the
    // readers must go by its size.
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TryFen(text);
    TryVariantFen(text);
    TryPgn(text, 1);
    TryPgn(text, 0);
    // The same text as a game of one of the online games, unless a tag of its own says otherwise.
    const NamedRules& online = OnlineRules[size % std::size(OnlineRules)];
    TryPgn("[Variant \"" + std::string(online.title) + "\"]\n" + std::string(text), 1);
    // From the starting positions a bare move is enough to get past the parsers, without a valid
    // FEN in front of it.
    TryMove(InitialFenPosition(), text);
    TryOnlineMove(VariantStartPosition(online.rules.castling), online.rules, text);
    return 0;
}
