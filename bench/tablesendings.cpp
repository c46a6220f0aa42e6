// Endings from the tables played out by the Expert: random won positions of 3 and 4 pieces, the
// winner played once by the Expert with the tables against the Expert without them, and once
// the other way round. Counts the wins each keeps, and how often the first move of the Expert
// without tables differs from the tables' move or gives the win away.
//   nullmate_tables_endings DIR kmd|amd POSITIONS MOVETIME-MS [THREADS [MIN-PLIES]]
// MIN-PLIES (3) is the shortest win taken, by the tables' distance.
#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "engine/expert/expertsearch.h"
#include "engine/notation/fen.h"
#include "engine/notation/notation.h"
#include "engine/rules/gameend.h"
#include "engine/rules/movegen.h"
#include "engine/rules/settings.h"
#include "engine/tables/tableset.h"
#include "tools/match/uciprocess.h"

namespace {

// A game still undecided after this many plies counts as a win not kept.
constexpr int MaxGamePlies = 400;

// A position that the side to move wins by the tables, so `side` is both the first mover and the
// expected winner.
struct Start {
    Board board;
    int side;
    int plies; // the tables' distance of the win
};

// Places a material at random and starts afresh with a new board whenever a pawn lands on the
// first or last rank. Throwing out the whole board, not just the pawn's square, keeps every
// allowed placement equally likely.
Board RandomBoard(const tables::Material& m, std::mt19937& rng) {
    for (;;) {
        Board b{};
        const bool swap = rng() % 2;
        bool ok = true;
        for (int code : m.codes) {
            // Swapping the sides lets either one hold the stronger material. A code is side * 10 +
            // kind, so 14 becomes 24; `code` is a copy and the material itself stays as it was.
            if (swap) code = OpponentOf(SideOf(code)) * 10 + KindOf(code);
            int f, r;
            // Draws again until the square is empty, so that no piece replaces an earlier one and
            // the material stays complete.
            do {
                f = static_cast<int>(rng() % 8);
                r = static_cast<int>(rng() % 8);
            } while (b.cell[f][r] != 0);
            if (KindOf(code) == Pawn && (r == 0 || r == 7)) ok = false;
            b.cell[f][r] = static_cast<PieceCode>(code);
        }
        if (ok) return b;
    }
}

// Someone who moves: the Expert in this process, or a UCI engine in another.
class Player {
  public:
    Player(expert::Searcher* searcher) : searcher_(searcher) {}
    // The handshake runs here once, so a copy of this Player talks to the same engine already set
    // up for the variant.
    Player(UciProcess* engine, int variant) : engine_(engine) {
        engine_->Send("uci");
        engine_->WaitFor("uciok", 10000);
        engine_->Send(std::string("setoption name UCI_Variant value ") +
                      (variant ? "nullmate-kmd" : "nullmate-amd"));
    }

    // Drops what the last game left behind. The other engine must answer "readyok" before the
    // game's first position is sent.
    void NewGame() {
        if (searcher_) searcher_->Clear();
        else {
            engine_->Send("ucinewgame");
            engine_->Send("isready");
            engine_->WaitFor("readyok", 10000);
        }
    }

    // The two kinds of player get the past in different forms: the searcher takes the earlier
    // boards, the UCI engine the start FEN with the moves since.
    PackedMove Move(const Board& b, int side, int variant, int ms, const std::vector<Board>& history,
                    const std::string& startFen, const std::string& moves) {
        if (searcher_) {
            expert::Limits limits;
            limits.milliseconds = ms;
            return searcher_->Search(b, side, variant, limits, history);
        }
        // Each move in `moves` brings its own leading space, which gives " moves e2e4 e7e5".
        engine_->Send("position fen " + startFen + (moves.empty() ? "" : " moves" + moves));
        engine_->Send("go movetime " + std::to_string(ms));
        // The wait grows with the move time: for 100 the limit is 6000.
        const std::optional<std::string> line = engine_->WaitFor("bestmove", 10 * ms + 5000);
        if (!line || line->size() < 10) return NoMove;
        // The move starts at index 9, after "bestmove ". In "bestmove e2e4 ponder e7e5" the next
        // space is at 13, so 4 characters are taken; without a further space the count is huge and
        // the rest of the line is taken.
        return ParseMove(b, side, line->substr(9, line->find(' ', 9) - 9)).value_or(NoMove);
    }

  private:
    // Just one of the two pointers is set, and it decides the branch in each method. Neither is
    // owned, so the searcher or process must outlive the Player and its copies.
    expert::Searcher* searcher_ = nullptr;
    UciProcess* engine_ = nullptr;
};

// Plays from `s` with `winner` for the side that wins by the tables; true when it wins.
bool Play(const Start& s, int variant, Player& winner, Player& loser, int ms, int* plies) {
    Board b = s.board;
    int side = s.side;
    std::vector<Board> history;
    FenPosition start;
    start.board = s.board;
    start.sideToMove = s.side;
    const std::string startFen = WriteFen(start);
    std::string moves;
    winner.NewGame();
    loser.NewGame();
    for (*plies = 0; *plies < MaxGamePlies; ++*plies) {
        // Asked before each move, so `*plies` is the number of moves made when the game ended.
        if (const int w = VerdictOf(b, side, variant)) return w == s.side;
        const PackedMove m = (side == s.side ? winner : loser)
                                 .Move(b, side, variant, ms, history, startFen, moves);
        if (m == NoMove) return false; // an engine that gives no move loses its game
        // The move is written and the board stored before ApplyMove changes `b`: the text needs
        // the piece still on its from-square, and the history must hold only earlier positions.
        moves += ' ' + CoordinateMove(b, m);
        history.push_back(b);
        ApplyMove(&b, m);
        side = OpponentOf(side);
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 5) {
        std::fprintf(stderr,
                     "usage: %s DIR kmd|amd POSITIONS MOVETIME-MS [THREADS [MIN-PLIES [ENGINE]]]\n",
                     argv[0]);
        return 2;
    }
    // One constant set serves the searchers and probes of all threads.
    const auto set = std::make_shared<const tables::TableSet>(argv[1]);
    const int variant = std::string(argv[2]) == "amd" ? AllMustDie : KingMustDie;
    const int count = std::atoi(argv[3]), ms = std::atoi(argv[4]);
    const int threads = argc > 5 ? std::atoi(argv[5]) : 1;
    const int minPlies = argc > 6 ? std::atoi(argv[6]) : 3;
    // Another engine in place of the Expert without tables, e.g. Fairy-Stockfish.
    const std::string opponent = argc > 7 ? argv[7] : "";

    std::vector<tables::Material> materials;
    for (int n : {3, 4})
        for (const tables::Material& m : tables::MaterialsOf(n, variant))
            materials.push_back(m);
    // The fixed seed gives the same positions for the same arguments and tables, so runs can be
    // compared.
    std::mt19937 rng(2027);
    std::vector<Start> starts;
    while (static_cast<int>(starts.size()) < count) {
        // The material is drawn first, so one with few won positions is tried about as often as
        // one with many.
        const tables::Material& m = materials[rng() % materials.size()];
        const Board b = RandomBoard(m, rng);
        const int side = 1 + static_cast<int>(rng() % 2);
        if (WinnerOf(b, variant)) continue;
        const auto r = set->Probe(b, side, variant);
        if (!r) {
            std::fprintf(stderr, "no table for %s\n", m.Name().c_str());
            return 1;
        }
        // The outcome is seen from the side to move, so a Win makes `side` the winner that Play
        // expects.
        if (r->outcome == tables::Outcome::Win && r->plies >= minPlies) starts.push_back({b, side, r->plies});
    }

    // Each thread takes the next index from here, so no position is played twice and results print
    // in the order they finish.
    std::atomic<int> next{0};
    std::mutex lock;
    int keptWith = 0, keptWithout = 0, differs = 0, spoils = 0;
    long pliesWith = 0, tablePlies = 0;
    // Each thread has its own searchers and engine process; only the index, the totals and the
    // output are shared.
    auto work = [&] {
        expert::Searcher with(16), without(16), withDefender(16), withoutDefender(16);
        with.SetTables(set);
        withDefender.SetTables(set);
        std::unique_ptr<UciProcess> other;
        if (!opponent.empty()) other = std::make_unique<UciProcess>(opponent);
        Player winnerWith(&with), defenderWith(&withDefender);
        Player winnerWithout = other ? Player(other.get(), variant) : Player(&without);
        // With another engine both roles use one process, which works because the two games run
        // one after the other and each begins with NewGame.
        Player defenderWithout = other ? winnerWithout : Player(&withoutDefender);
        for (int i; (i = next++) < count;) {
            const Start& s = starts[i];
            int a = 0, b = 0;
            const bool winsWith = Play(s, variant, winnerWith, defenderWithout, ms, &a);
            const bool winsWithout = Play(s, variant, winnerWithout, defenderWith, ms, &b);
            // The first move: the tables' and the plain Expert's.
            expert::Limits limits;
            limits.milliseconds = ms;
            // The games have just filled these searchers; clearing them makes both first moves
            // come from a fresh search.
            with.Clear();
            without.Clear();
            const PackedMove tableMove = with.Search(s.board, s.side, variant, limits);
            // This is the Expert's own move even when another engine played the games.
            const PackedMove plainMove = without.Search(s.board, s.side, variant, limits);
            Board after = s.board;
            ApplyMove(&after, plainMove);
            const auto r = set->Probe(after, OpponentOf(s.side), variant);
            // The opponent is to move after the first move, so the win is kept when the tables
            // call the position a Loss.
            const bool spoilt = !r || r->outcome != tables::Outcome::Loss;
            // What the tables say after each of the two first moves.
            auto resultAfter = [&](PackedMove m) {
                Board next = s.board;
                ApplyMove(&next, m);
                const auto t = set->Probe(next, OpponentOf(s.side), variant);
                if (!t || t->outcome == tables::Outcome::Draw) return std::string("a draw");
                // The distance is counted after the first move; adding 1 includes it, so 4 plies
                // left reads "won in 5" and compares with `s.plies`.
                return std::string(t->outcome == tables::Outcome::Loss ? "won in " : "lost in ") +
                       std::to_string(t->plies + 1);
            };
            std::string example;
            if (tableMove != plainMove) {
                FenPosition fen;
                fen.board = s.board;
                fen.sideToMove = s.side;
                example = "    " + WriteFen(fen) + "  tables " + SanMove(s.board, s.side, tableMove) +
                          " (" + resultAfter(tableMove) + "), without " +
                          SanMove(s.board, s.side, plainMove) + " (" + resultAfter(plainMove) + ")\n";
            }
            // Taken only after the games and searches, so threads wait just for the totals and the
            // printing, and a result line stays together with its example.
            std::lock_guard guard(lock);
            keptWith += winsWith;
            keptWithout += winsWithout;
            // Spoilt games add their plies too, so the average printed at the end is over all
            // positions.
            pliesWith += a;
            tablePlies += s.plies;
            differs += tableMove != plainMove;
            spoils += spoilt;
            std::printf("%3d plies %3d  with tables %s in %3d  without %s in %3d  first move %s%s\n",
                        i + 1, s.plies, winsWith ? "won " : "SPOILT", a,
                        winsWithout ? "won " : "SPOILT", b, tableMove != plainMove ? "differs" : "same",
                        spoilt ? " (gives the win away)" : "");
            std::fputs(example.c_str(), stdout);
            std::fflush(stdout);
        }
    };
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back(work);
    // The totals are read without the lock below, which needs every worker finished first.
    for (std::thread& t : pool)
        t.join();
    std::printf("%s, %d won positions of %d plies or more, %d ms a move: with tables %d kept (%d spoilt, %.1f plies a "
                "game, the tables' %.1f); without %d kept (%d spoilt); first move differs %d, "
                "gives the win away %d\n",
                argv[2], count, minPlies, ms, keptWith, count - keptWith,
                static_cast<double>(pliesWith) / count, static_cast<double>(tablePlies) / count,
                keptWithout, count - keptWithout, differs, spoils);
    return 0;
}
