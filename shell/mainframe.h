// The main window: the menu bar, the keys, the settings commands and the one board view.
#pragma once

#include <QMainWindow>

#include <functional>
#include <map>

#include "platform/settingsstore.h"
#include "session/gameterms.h"

class CChessView;
class AnalysisPanel;
class ClockPanel;
class EvaluationBar;
class MoveListPanel;
class ReviewPanel;
class QAction;


class CMainFrame : public QMainWindow {
    Q_OBJECT
  public:
    /// Creates the window with its menus and keys and the view inside, fitted to the board.
    explicit CMainFrame(QWidget* parent = nullptr);
    ~CMainFrame() override;

    CChessView* GetActiveView() const { return view_; }

    /// Carries out a command the way the framework routes it: the view first, then this frame,
    /// then the application's handlers. Returns false when nobody handles it.
    bool OnCommand(int id);
    /// Gives the application's handler of a command (the last stop of the route).
    void SetAppHandler(int id, std::function<void()> handler);

    /// The menu item of a command, null when the menu has none.
    QAction* FindMenuItem(int id) const;
    /// Sets or clears the check mark of a menu item.
    void CheckMenuItem(int id, bool checked);

    /// Sets the caption from the document's title: "<document title> - <window title>".
    void OnUpdateFrameTitle(const QString& documentTitle);

    /// Gives the view room for the whole board at the current square size, fixes the window's
    /// size to that and moves it back to (100, 100). At any size the window stays where it is
    /// and can be resized: it is only resized to hold the board at its current squares.
    void FitWindowToBoard();
    /// Any size, with the window resized so that the squares have `squareSize` pixels (at least
    /// MinSquareSize): the board as it was when its size was stored.
    void ShowAnySizeBoard(int squareSize);

    /// Width of the sunken edge around the view.
    static constexpr int ClientEdge = 2;
    /// Pixels of the view right and below the board; a click there is off the board.
    static constexpr int ViewMargin = 2;
    /// Width of the move list, and the gap between it and the board's edge.
    static constexpr int MoveListWidth = 170;
    static constexpr int MoveListGap = 4;
    /// The gap between the board's edge and the clocks under it.
    static constexpr int ClockGap = 4;

    /// The move list, null until it is first shown.
    MoveListPanel* GetMoveList() const { return moveList_; }
    /// The review under the move list, null until a game is first reviewed.
    ReviewPanel* GetReviewPanel() const { return reviewPanel_; }
    /// The clocks under the board, null until a game first has a time control.
    ClockPanel* GetClocks() const { return clocks_; }
    /// The live analysis and its bar, null until Engine analysis is first turned on.
    AnalysisPanel* GetAnalysis() const { return analysis_; }
    EvaluationBar* GetEvaluationBar() const { return evalBar_; }
    /// The gap between the board's edge and the evaluation bar.
    static constexpr int EvalBarGap = 4;
    /// The analysis's height under the move list, and the gap between the two.
    static constexpr int AnalysisHeight = 112;
    static constexpr int AnalysisGap = 4;

  public slots:
    // The settings commands: each stores its value and checks its item alone in its group; a
    // board size also fits the window, a piece set repaints the board.
    void OnLevelEasy();
    void OnLevelMedium();
    void OnLevelHard();
    /// Expert: the Expert search, one second a move on a thread of its own.
    void OnLevelExpert();
    void OnRulesKingMustDie();
    void OnRulesAllMustDie();
    void OnRulesAntichess();
    void OnRulesGiveaway();
    void OnRulesSuicide();
    void OnOptionsSmallBoard();
    void OnOptionsMediumBoard();
    void OnOptionsLargeBoard();
    void OnOptionsStandardSet();
    void OnOptionsExtraSet();
    /// The board fills the window, which can be resized; the squares keep their size until it is.
    void OnOptionsAnySize();
    /// The vector pieces, drawn at whatever size the squares have.
    void OnOptionsModernSet();
    // The board's colours: each checks its item alone in the submenu and repaints the board.
    void OnColoursGrey();
    void OnColoursGreen();
    void OnColoursBrown();
    void OnColoursBlue();
    /// Asks for a name in the "Enregistrer sous" dialog and writes the game there; a failure
    /// is reported.
    void OnFileSaveAs();
    /// Shows or hides the move list beside the board; the window grows to hold it.
    void OnOptionsMoveList();
    /// Asks for the time control of the next games (and of this one, while it has no move).
    void OnGameTimeControl();
    /// Turns the picture of the board round, or back; the game is not touched.
    void OnOptionsFlipBoard();
    /// Turns the gliding of the computer's replies and of Undo and Redo on or off.
    void OnOptionsAnimateMoves();
    /// On, the settings are kept from now on and restored at the next start; off, whatever
    /// was kept is forgotten at once.
    void OnOptionsRememberSettings();
    /// Shows or hides the live analysis of the position shown, with the evaluation bar beside
    /// the board; the window grows to hold them.
    void OnOptionsEngineAnalysis();
    /// Offers to make the endgame tables into the user's data folder, with a dialog of its
    /// progress that can stop it; the game plays on without them meanwhile.
    void OnOptionsEndgameTables();
    /// On (as at start), the Expert thinks on every core but one; off, on one.
    void OnOptionsUseAllCores();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

  private:
    void BuildMenuBar();
    void BuildAccelerators();
    void CheckOneOf(std::initializer_list<int> group, int chosen);
    // Each stores the value and checks `id` alone in its group, then does what the group needs.
    void SetLevel(Level level, int id);
    void SetRules(int variant, int id);
    void SetOnlineRules(const Rules& rules, int id);
    /// The Rules menu's item of the rules the game is played under now.
    int RulesItemInForce() const;
    void SetBoardSize(int squareSize, int id);
    void SetPieceSetAndRepaint(int set, int id);
    void SetColoursAndRepaint(int theme, int id);
    // At any size: no fixed size, the board's smallest squares as the least, and the view
    // filling what the move list leaves.
    void LetBoardFillWindow();
    // The room the move list, the analysis and its bar take to the right of the board: 0 when
    // they are hidden.
    int MoveListRoom() const;
    bool AnalysisShown() const;
    // Where the column of the move list and the analysis starts: after the bar, if shown.
    int ColumnLeft() const;
    void PlaceAnalysis();
    // The analysis follows the position shown, the rules and the computer's thinking.
    void FollowInAnalysis();
    void PlaceMoveList();
    void ShowRecordInMoveList();
    // The review of the record's game under the move list, hidden without one.
    void ShowReview();
    void ShowReviewPanel();
    void PlaceReviewPanel(const QRect& column);
    // Review game is greyed while the computer thinks or plays.
    void ConnectReviewItem();
    // The room the clocks take under the board: 0 when the game has no time control.
    int ClockRoom() const;
    void PlaceClocks();
    // The move list (with the panels under it) beside the board, the clocks under it.
    void PlaceSidePanels();
    // Shows the clocks while the game has a control, the window fitted to them, and repaints.
    void ShowClocks();
    bool RouteCommand(int id);
    // The kept settings: restored when an earlier run kept them, written when they change.
    void RestoreKeptSettings();
    void KeepSettingsIfRemembered();

    CChessView* view_ = nullptr;
    MoveListPanel* moveList_ = nullptr;
    ReviewPanel* reviewPanel_ = nullptr;
    ClockPanel* clocks_ = nullptr;
    AnalysisPanel* analysis_ = nullptr;
    EvaluationBar* evalBar_ = nullptr;
    std::map<int, QAction*> menuItems_;
    std::map<int, std::function<void()>> appHandlers_;
    bool remembering_ = false; ///< Remember settings is on
    bool restoring_ = false;   ///< the kept settings are being applied: nothing is written
    KeptValues kept_;          ///< what the store holds, as last written or read
};
