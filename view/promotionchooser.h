// The small popup that asks which piece a pawn becomes: one button a piece offered, in the order
// queen, knight, rook, bishop, king, each drawn in the board's piece set and colours, the queen
// preselected. Enter or a click takes a piece; Escape, a click elsewhere or closing takes none.
#pragma once

#include <functional>
#include <vector>

#include <QDialog>
#include <QRect>

#include "engine/rules/board.h"
#include "engine/rules/rules.h"

class QPushButton;

class PromotionChooser : public QDialog {
  public:
    /// The pieces of `choices` for `side`, over `owner` (the board).
    PromotionChooser(KindSet choices, int side, QWidget* owner);

    /// The kinds offered, in the order of their buttons.
    const std::vector<int>& Kinds() const { return kinds_; }
    /// The button of `kind`, null when it is not offered.
    QPushButton* ButtonFor(int kind) const;
    /// The piece taken, or NoKind: none taken yet, or the player cancelled.
    int Choice() const { return choice_; }

    /// Puts the popup beside `square` (screen pixels), towards the middle of the owner, and
    /// within the screen; with an empty `square`, over the middle of the owner.
    void PlaceBeside(QRect square);

    /// The name of a piece as the buttons give it: "Queen", "Knight" and so on.
    static QString KindName(int kind);

  private:
    std::vector<int> kinds_;
    std::vector<QPushButton*> buttons_;
    int choice_ = NoKind;
};

/// Asks which of `choices` the pawn of `side` becomes, modally over `owner`, beside `square`
/// (screen pixels; empty: over the middle of the owner). Returns the piece, or NoKind.
using PromotionAsk = std::function<int(QWidget* owner, KindSet choices, int side, QRect square)>;

/// The real popup, shown and waited for.
int AskPromotion(QWidget* owner, KindSet choices, int side, QRect square);
