#include "engine/rules/variantmovegen.h"

#include <initializer_list>

namespace {

struct Offset {
    int file, rank;
};
constexpr Offset KnightJumps[8] = {{1, 2},   {2, 1},   {2, -1}, {1, -2},
                                   {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
constexpr Offset KingSteps[8] = {{1, 0},  {1, 1},   {0, 1},  {-1, 1},
                                 {-1, 0}, {-1, -1}, {0, -1}, {1, -1}};
constexpr Offset DiagonalRays[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
constexpr Offset StraightRays[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
// The order in which promotions are listed.
constexpr PieceKind PromotionOrder[5] = {Queen, Rook, Bishop, Knight, King};

// Collects a side's moves into captures and the others, so that compulsory capture can drop
// the others at the end.
class Collector {
  public:
    Collector(const VariantPosition& p, const Rules& rules) : p_(p), rules_(rules) {}

    void Piece(int f, int r) {
        switch (KindOf(p_.board.cell[f][r])) {
        case Pawn:
            PawnMoves(f, r);
            break;
        case Knight:
            StepMoves(f, r, KnightJumps);
            break;
        case Bishop:
            RayMoves(f, r, DiagonalRays);
            break;
        case Rook:
            RayMoves(f, r, StraightRays);
            break;
        case Queen:
            RayMoves(f, r, DiagonalRays);
            RayMoves(f, r, StraightRays);
            break;
        case King:
            StepMoves(f, r, KingSteps);
            CastlingMoves(f, r);
            break;
        default:
            break;
        }
    }

    /// Captures first, then the others unless a capture is compulsory.
    void Emit(VariantMoveList* list) const {
        list->count = 0;
        for (int k = 0; k < captures_.count; ++k)
            list->Add(captures_.moves[k]);
        if (captures_.count > 0 && rules_.compulsoryCapture) return;
        for (int k = 0; k < quiets_.count; ++k)
            list->Add(quiets_.moves[k]);
    }

    bool HasCapture() const { return captures_.count > 0; }

  private:
    int Mover() const { return p_.sideToMove; }
    int At(int f, int r) const { return p_.board.cell[f][r]; }
    bool IsEnemy(int f, int r) const { return At(f, r) != 0 && SideOf(At(f, r)) != Mover(); }

    void Add(int ff, int fr, int tf, int tr, MoveKind kind = MoveKind::Normal) {
        const VariantMove m{static_cast<std::int8_t>(ff),
                            static_cast<std::int8_t>(fr),
                            static_cast<std::int8_t>(tf),
                            static_cast<std::int8_t>(tr),
                            NoKind,
                            kind};
        (kind == MoveKind::EnPassant || At(tf, tr) != 0 ? captures_ : quiets_).Add(m);
    }

    // A pawn's move, once for each allowed piece when it reaches its far rank.
    void AddPawnMove(int ff, int fr, int tf, int tr) {
        if (tr != FarRankOf(Mover())) return Add(ff, fr, tf, tr);
        VariantMoveList& to = At(tf, tr) != 0 ? captures_ : quiets_;
        for (PieceKind kind : PromotionOrder)
            if (HoldsKind(rules_.promotions, kind))
                to.Add({static_cast<std::int8_t>(ff), static_cast<std::int8_t>(fr),
                        static_cast<std::int8_t>(tf), static_cast<std::int8_t>(tr),
                        static_cast<std::int8_t>(kind), MoveKind::Normal});
    }

    void PawnMoves(int f, int r) {
        const int d = PawnDirectionOf(Mover()), ahead = r + d;
        // A pawn on its far rank (a board from outside) has nowhere to go.
        if (ahead < 0 || ahead > 7) return;
        if (At(f, ahead) == 0) {
            AddPawnMove(f, r, f, ahead);
            // From its starting rank, the one next to its own back rank.
            if (r == BackRankOf(Mover()) + d && At(f, ahead + d) == 0) Add(f, r, f, ahead + d);
        }
        for (int tf : {f - 1, f + 1}) {
            if (tf < 0 || tf > 7) continue;
            if (IsEnemy(tf, ahead)) AddPawnMove(f, r, tf, ahead);
            if (rules_.enPassant && p_.enPassant == MakeSquare(tf, ahead) && At(tf, ahead) == 0 &&
                At(tf, r) == OpponentOf(Mover()) * 10 + Pawn)
                Add(f, r, tf, ahead, MoveKind::EnPassant);
        }
    }

    template <int N> void StepMoves(int f, int r, const Offset (&offsets)[N]) {
        for (const Offset& o : offsets) {
            const int tf = f + o.file, tr = r + o.rank;
            if (OnBoard(tf, tr) && (At(tf, tr) == 0 || IsEnemy(tf, tr))) Add(f, r, tf, tr);
        }
    }

    void RayMoves(int f, int r, const Offset (&rays)[4]) {
        for (const Offset& o : rays)
            for (int tf = f + o.file, tr = r + o.rank; OnBoard(tf, tr);
                 tf += o.file, tr += o.rank) {
                if (At(tf, tr) == 0 || IsEnemy(tf, tr)) Add(f, r, tf, tr);
                if (At(tf, tr) != 0) break;
            }
    }

    // Chess castling: the king on e of its back rank, a rook of its own in the corner, the
    // right kept and the squares between them empty. There is no check, so attacks on the
    // king's path do not matter.
    void CastlingMoves(int f, int r) {
        const int back = BackRankOf(Mover());
        if (!rules_.castling || f != 4 || r != back) return;
        const bool white = Mover() == Side2;
        const int rook = Mover() * 10 + Rook;
        struct Wing {
            std::uint8_t right;
            int rookFile, kingTo, firstEmpty, lastEmpty;
        };
        const Wing wings[2] = {{white ? WhiteKingside : BlackKingside, 7, 6, 5, 6},
                               {white ? WhiteQueenside : BlackQueenside, 0, 2, 1, 3}};
        for (const Wing& w : wings) {
            if (!(p_.castling & w.right) || At(w.rookFile, back) != rook) continue;
            bool empty = true;
            for (int between = w.firstEmpty; between <= w.lastEmpty; ++between)
                empty = empty && At(between, back) == 0;
            if (empty) Add(f, r, w.kingTo, back, MoveKind::Castling);
        }
    }

    const VariantPosition& p_;
    const Rules& rules_;
    VariantMoveList captures_, quiets_;
};

Collector Collect(const VariantPosition& p, const Rules& rules) {
    Collector c(p, rules);
    for (int f = 0; f < 8; ++f)
        for (int r = 0; r < 8; ++r)
            if (p.board.cell[f][r] != 0 && SideOf(p.board.cell[f][r]) == p.sideToMove)
                c.Piece(f, r);
    return c;
}

} // namespace

void GenerateVariantMoves(const VariantPosition& position, const Rules& rules,
                          VariantMoveList* list) {
    Collect(position, rules).Emit(list);
}

bool HasVariantCapture(const VariantPosition& position, const Rules& rules) {
    return Collect(position, rules).HasCapture();
}
