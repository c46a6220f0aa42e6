// An autoplay game far longer than the history: it keeps the newest 999 positions, never
// writes outside its table, and Undo gives them back newest first.
#include <deque>

#include "engine/rules/evaluate.h"
#include "engine/rules/settings.h"
#include "tests/view/viewfixture.h"
#include "session/gamestate.h"
#include "session/movehistory.h"

namespace {

// Side 1's bishop on the light squares, side 2's on the dark ones: neither can ever take the
// other, so under AllMustDie the game never ends. Position n puts them on squares that tell n
// apart from every other n below 1024.
Board Numbered(int n) {
    auto square = [](int index, int colour) {
        const int rank = index / 4;
        return std::pair{2 * (index % 4) + (rank + colour) % 2, rank};
    };
    Board board{};
    const auto [f1, r1] = square(n % 32, 0);
    const auto [f2, r2] = square(n / 32 % 32, 1);
    board.cell[f1][r1] = 13;
    board.cell[f2][r2] = 23;
    return board;
}

// Slot 0, the spare ninth rank and file of every slot, and the table's neighbours are never
// written; the sanitizers watch the neighbours, this watches the spares.
bool SparesUntouched() {
    for (int slot = 0; slot <= HistoryCapacity; ++slot)
        for (int f = 0; f < 9; ++f)
            for (int r = 0; r < 9; ++r)
                if ((slot == 0 || f == 8 || r == 8) && MoveHistory.Slot[slot][f][r] != 0)
                    return false;
    return true;
}

class LongAutoplayTest : public ViewTest {
  protected:
    // Ticks until `pushes` positions have been stored in all, each side-2 tick on a numbered
    // position of its own, checking the history's bound at every tick.
    void PlayUntilStored(int pushes) {
        while (numbered < pushes) {
            if (gGameState.Side1Next == 0) {
                view->GetBoard() = Numbered(numbered);
                model.push_back(Numbered(numbered));
                if (model.size() > HistoryCapacity) model.pop_front();
                ++numbered;
            }
            Tick();
            ASSERT_TRUE(GameMessages().empty()) << "the game never ends";
            ASSERT_GE(gGameState.HistoryCount, 0);
            ASSERT_LE(gGameState.HistoryCount, HistoryCapacity);
            ASSERT_EQ(gGameState.HistoryCount, static_cast<int>(model.size()));
        }
    }

    // Undo `count` times, each giving back the newest position not yet given back.
    void UndoNewestFirst(int count) {
        for (int k = 0; k < count; ++k) {
            ASSERT_FALSE(model.empty());
            view->OnEditUndo();
            ASSERT_EQ(view->GetBoard(), model.back()) << "undo " << k + 1;
            model.pop_back();
            ASSERT_EQ(gGameState.HistoryCount, static_cast<int>(model.size()));
        }
    }

    int numbered = 0;
    std::deque<Board> model;
};

} // namespace

TEST_F(LongAutoplayTest, PassesTheLimitAndUndoesNewestFirst) {
    SetRulesVariant(AllMustDie);
    view->OnGameAutoplay();
    Tick(); // side 1 opens from the starting position
    PlayUntilStored(1100);
    EXPECT_EQ(gGameState.HistoryCount, HistoryCapacity);
    EXPECT_GE(sleeper.sleeps.size(), 2200u) << "every tick moved";
    EXPECT_TRUE(SparesUntouched());

    // Undo in the middle of the game frees slots that the next ticks fill again.
    UndoNewestFirst(10);
    PlayUntilStored(1150);
    EXPECT_EQ(gGameState.HistoryCount, HistoryCapacity);

    UndoNewestFirst(HistoryCapacity);
    const Board last = view->GetBoard();
    view->OnEditUndo();
    EXPECT_EQ(view->GetBoard(), last) << "the oldest positions are gone, not wrapped around";
    EXPECT_EQ(gGameState.HistoryCount, 0);
    EXPECT_TRUE(SparesUntouched());
}
