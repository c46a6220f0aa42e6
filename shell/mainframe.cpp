/*
 * Builds the main window from static tables and carries out its commands. Menu items and shortcut
 * keys become separate Qt actions that carry a command id, and both kinds call OnCommand, which
 * tries the view's table, then the frame's table, then the handlers the application has
 * registered. The settings handlers set the check marks of their group, change the value through
 * the view or a free function, and repaint or refit the window where needed. A handled command
 * ends by keeping the settings if they are remembered. The constructor's order matters: menus and
 * view must exist before the window is fitted and kept settings are applied.
 */
#include "shell/mainframe.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <qdrawutil.h>

#include "engine/rules/evaluate.h"
#include "engine/rules/settings.h"
#include "platform/repaint.h"
#include "shell/commandids.h"
#include "view/chessview.h"
#include "view/displaysettings.h"

namespace {

// The id is what a click sends to OnCommand. The checkable flag only lets the item show a mark;
// which items are marked is decided by kCheckedAtStart and then by the handlers.
struct MenuItem {
    const char* text; // nullptr: a separator
    int id;
    bool checkable;
};

// An initializer_list refers to its elements without owning them, so these structs suit static
// tables written in place with nested braces. A copy of one does not keep the items alive.
struct Menu {
    const char* title;
    std::initializer_list<MenuItem> items;
};

// The menu bar as the user sees it; the text after the tab is the shortcut shown beside it.
const Menu kMenuBar[] = {
    {"&Game",
     {{"&New\tCtrl+N", ID_FILE_NEW, false},
      {"New - &Computer starts", ID_GAME_COMPUTERSTARTS, false},
      {"New game as &Black\tCtrl+B", ID_GAME_NEWASBLACK, false},
      {"&Save\tF2", ID_GAME_SAVE, false},
      {"&Load\tF3", ID_GAME_LOAD, false},
      {"&Autoplay\tCtrl+A", ID_GAME_AUTOPLAY, false},
      {"S&top\tCtrl+S", ID_GAME_STOP, false},
      {"&Hint\tCtrl+H", ID_GAME_HINT, false},
      {"&Open...\tCtrl+O", ID_FILE_OPEN, false},
      {"Save &As...\tCtrl+Shift+S", ID_FILE_SAVE_AS, false},
      {"&Review game\tCtrl+R", ID_GAME_REVIEW, false},
      {"&Time control...", ID_GAME_TIMECONTROL, false},
      {nullptr, 0, false},
      {"&Quit\tCtrl+Q", ID_APP_EXIT, false}}},
    {"&Edit",
     {{"&Undo\tCtrl+Z", ID_EDIT_UNDO, false},
      {"&Redo\tCtrl+Y", ID_EDIT_REDO, false},
      {nullptr, 0, false},
      {"&Copy\tCtrl+C", ID_EDIT_COPY, false},
      {"Copy &position\tCtrl+Shift+C", ID_EDIT_COPYPOSITION, false},
      {"&Paste\tCtrl+V", ID_EDIT_PASTE, false}}},
    {"&Level",
     {{"&Easy", ID_LEVEL_EASY, true},
      {"&Medium", ID_LEVEL_MEDIUM, true},
      {"&Hard", ID_LEVEL_HARD, true},
      {"E&xpert", ID_LEVEL_EXPERT, true}}},
    {"&Rules",
     {{"&King must die", ID_RULES_KINGMUSTDIE, true},
      {"&All must die", ID_RULES_ALLMUSTDIE, true},
      {nullptr, 0, false},
      {"&Antichess", ID_RULES_ANTICHESS, true},
      {"&Giveaway", ID_RULES_GIVEAWAY, true},
      {"&Suicide", ID_RULES_SUICIDE, true}}},
    {"&Options",
     {{"Small board", ID_OPTIONS_SMALLBOARD, true},
      {"Medium board", ID_OPTIONS_MEDIUMBOARD, true},
      {"Large board", ID_OPTIONS_LARGEBOARD, true},
      {"&Any size", ID_OPTIONS_ANYSIZE, true},
      {nullptr, 0, false},
      {"Standard set", ID_OPTIONS_STANDARDSET, true},
      {"Extra set", ID_OPTIONS_EXTRASET, true},
      {"Mo&dern", ID_OPTIONS_MODERNSET, true},
      {nullptr, 0, false},
      {"Move list", ID_OPTIONS_MOVELIST, true},
      {nullptr, 0, false},
      {"&Flip board\tCtrl+F", ID_OPTIONS_FLIPBOARD, true},
      {"Board &colours", ID_OPTIONS_BOARDCOLOURS, false},
      {"Animate &moves", ID_OPTIONS_ANIMATEMOVES, true},
      {nullptr, 0, false},
      {"&Remember settings", ID_OPTIONS_REMEMBERSETTINGS, true},
      {nullptr, 0, false},
      {"&Engine analysis\tCtrl+E", ID_OPTIONS_ENGINEANALYSIS, true},
      {"Endgame &tables...", ID_OPTIONS_ENDGAMETABLES, false},
      {"&Use all cores", ID_OPTIONS_USEALLCORES, true}}},
    {"&Help", {{"&About\tF1", ID_APP_ABOUT, false}}},
};

// The items of a submenu, which opens from the item with `id` in the table above.
struct Submenu {
    int id;
    std::initializer_list<MenuItem> items;
};

// The item that opens a submenu must also stand in kMenuBar, as ID_OPTIONS_BOARDCOLOURS does. Its
// text there becomes the submenu's title and its checkable flag is not read.
const Submenu kSubmenus[] = {
    {ID_OPTIONS_BOARDCOLOURS,
     {{"&Grey", ID_COLOURS_GREY, true},
      {"G&reen", ID_COLOURS_GREEN, true},
      {"&Brown", ID_COLOURS_BROWN, true},
      {"B&lue", ID_COLOURS_BLUE, true}}},
};

// Null means an ordinary command item. Otherwise the pointer goes into the static table, so it
// stays valid as long as the program runs.
const Submenu* SubmenuOf(int id) {
    for (const Submenu& submenu : kSubmenus)
        if (submenu.id == id) return &submenu;
    return nullptr;
}

// Adds the items, and the submenus they open, to `popup`; each command item is entered in
// `actions` under its id.
void AddMenuItems(CMainFrame* frame, QMenu* popup, std::initializer_list<MenuItem> items,
                  std::map<int, QAction*>& actions) {
    for (const MenuItem& item : items) {
        if (!item.text) {
            popup->addSeparator();
            continue;
        }
        // An item that opens a submenu is no command: it gets its id as data but no connection and
        // no entry in the map, so FindMenuItem returns null for it.
        if (const Submenu* submenu = SubmenuOf(item.id)) {
            QMenu* inner = popup->addMenu(QString::fromLatin1(item.text));
            inner->menuAction()->setData(item.id);
            // The same map is passed down, so the colour items are found by id just like items
            // directly on a menu. A submenu must not list its own id, or this recursion would not
            // end.
            AddMenuItems(frame, inner, submenu->items, actions);
            continue;
        }
        // Qt shows the text after the tab in the shortcut column but binds no key to it. The keys
        // come from the accelerator tables, so a changed shortcut has to be changed in both
        // places.
        QAction* action = popup->addAction(QString::fromLatin1(item.text));
        action->setData(item.id);
        action->setCheckable(item.checkable);
        const int id = item.id;
        // The lambda holds its own copy of the id, since the loop variable is gone by the time of
        // a click. Naming the frame as context ends the connection when the frame is destroyed.
        QObject::connect(action, &QAction::triggered, frame, [frame, id] { frame->OnCommand(id); });
        // Ids must be unique across the menus: a second item with the same id would replace the
        // first here, and the first would no longer get its check mark.
        actions[id] = action;
    }
}

// Every key of the accelerator table; the editing and pane keys reach no handler, but they
// are still the window's keys, so they do nothing at all.
struct Accelerator {
    // Several keys may share an id, as Ctrl+C and Ctrl+Insert both copy, but a key may stand just
    // once in all the tables together. Qt treats a shortcut held by two enabled actions as
    // ambiguous and triggers neither.
    QKeyCombination key;
    int id;
};

// Undo, copy and paste have rows in kViewHandlers. ID_EDIT_CUT, ID_NEXT_PANE and ID_PREV_PANE have
// none in either handler table, so they can reach nothing but an application handler.
const Accelerator kAccelerators[] = {
    {Qt::CTRL | Qt::Key_A, ID_GAME_AUTOPLAY},    {Qt::CTRL | Qt::Key_C, ID_EDIT_COPY},
    {Qt::CTRL | Qt::Key_H, ID_GAME_HINT},        {Qt::CTRL | Qt::Key_N, ID_FILE_NEW},
    {Qt::CTRL | Qt::Key_O, ID_FILE_OPEN},        {Qt::CTRL | Qt::Key_Q, ID_APP_EXIT},
    {Qt::CTRL | Qt::Key_S, ID_GAME_STOP},        {Qt::CTRL | Qt::Key_V, ID_EDIT_PASTE},
    {Qt::ALT | Qt::Key_Backspace, ID_EDIT_UNDO}, {Qt::SHIFT | Qt::Key_Delete, ID_EDIT_CUT},
    {QKeyCombination(Qt::Key_F1), ID_APP_ABOUT}, {QKeyCombination(Qt::Key_F2), ID_GAME_SAVE},
    {QKeyCombination(Qt::Key_F3), ID_GAME_LOAD}, {QKeyCombination(Qt::Key_F6), ID_NEXT_PANE},
    {Qt::SHIFT | Qt::Key_F6, ID_PREV_PANE},      {Qt::CTRL | Qt::Key_Insert, ID_EDIT_COPY},
    {Qt::SHIFT | Qt::Key_Insert, ID_EDIT_PASTE}, {Qt::CTRL | Qt::Key_X, ID_EDIT_CUT},
    {Qt::CTRL | Qt::Key_Z, ID_EDIT_UNDO},
};

// The keys of the game record, all of them keys the table above leaves free.
const Accelerator kRecordAccelerators[] = {
    {Qt::CTRL | Qt::Key_Y, ID_EDIT_REDO},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_C, ID_EDIT_COPYPOSITION},
    {Qt::CTRL | Qt::SHIFT | Qt::Key_S, ID_FILE_SAVE_AS},
};

// The keys of the game as Black and the turned board, free in both tables above.
const Accelerator kColourAccelerators[] = {
    {Qt::CTRL | Qt::Key_B, ID_GAME_NEWASBLACK},
    {Qt::CTRL | Qt::Key_F, ID_OPTIONS_FLIPBOARD},
};

// The keys of studying a game, free in every table above.
const Accelerator kStudyAccelerators[] = {
    {Qt::CTRL | Qt::Key_E, ID_OPTIONS_ENGINEANALYSIS},
    {Qt::CTRL | Qt::Key_R, ID_GAME_REVIEW},
    {Qt::CTRL | Qt::Key_Left, ID_STEP_BACK},
    {Qt::CTRL | Qt::Key_Right, ID_STEP_FORWARD},
    {Qt::CTRL | Qt::Key_Home, ID_STEP_START},
    {Qt::CTRL | Qt::Key_End, ID_STEP_CURRENT},
};

// The key gets an action of its own, apart from the menu item with the same id. Pressing it
// therefore does not toggle that item's check mark, and the handler has to set the mark itself.
void AddAccelerator(CMainFrame* frame, const Accelerator& accel) {
    auto* action = new QAction(frame);
    action->setShortcut(QKeySequence(accel.key));
    action->setShortcutContext(Qt::WindowShortcut);
    action->setData(accel.id);
    const int id = accel.id;
    QObject::connect(action, &QAction::triggered, frame, [frame, id] { frame->OnCommand(id); });
    // A shortcut works only once its action has been added to a widget; having the frame as parent
    // settles ownership alone.
    frame->addAction(action);
}

using ViewHandler = void (CChessView::*)();
// First stop of the route, so an id entered here hides the same id in the frame's table and among
// the application's handlers. No id stands in both tables now.
const std::map<int, ViewHandler> kViewHandlers = {
    {ID_FILE_NEW, &CChessView::OnFileNew},
    {ID_GAME_COMPUTERSTARTS, &CChessView::OnGameComputerStarts},
    {ID_GAME_NEWASBLACK, &CChessView::OnGameNewAsBlack},
    {ID_GAME_SAVE, &CChessView::OnGameSave},
    {ID_GAME_LOAD, &CChessView::OnGameLoad},
    {ID_GAME_AUTOPLAY, &CChessView::OnGameAutoplay},
    {ID_GAME_STOP, &CChessView::OnGameStop},
    {ID_GAME_HINT, &CChessView::OnGameHint},
    {ID_EDIT_UNDO, &CChessView::OnEditUndo},
    {ID_EDIT_REDO, &CChessView::OnEditRedo},
    {ID_EDIT_COPY, &CChessView::OnEditCopy},
    {ID_EDIT_COPYPOSITION, &CChessView::OnEditCopyPosition},
    {ID_EDIT_PASTE, &CChessView::OnEditPaste},
    {ID_GAME_REVIEW, &CChessView::OnGameReview},
    {ID_STEP_BACK, &CChessView::OnStepBack},
    {ID_STEP_FORWARD, &CChessView::OnStepForward},
    {ID_STEP_START, &CChessView::OnStepToStart},
    {ID_STEP_CURRENT, &CChessView::OnStepToCurrent},
};

using FrameHandler = void (CMainFrame::*)();
// Second stop of the route. Commands in neither table, such as ID_FILE_OPEN, ID_APP_EXIT and
// ID_APP_ABOUT, go on to the handlers given to SetAppHandler.
const std::map<int, FrameHandler> kFrameHandlers = {
    {ID_LEVEL_EASY, &CMainFrame::OnLevelEasy},
    {ID_LEVEL_MEDIUM, &CMainFrame::OnLevelMedium},
    {ID_LEVEL_HARD, &CMainFrame::OnLevelHard},
    {ID_LEVEL_EXPERT, &CMainFrame::OnLevelExpert},
    {ID_RULES_KINGMUSTDIE, &CMainFrame::OnRulesKingMustDie},
    {ID_RULES_ALLMUSTDIE, &CMainFrame::OnRulesAllMustDie},
    {ID_RULES_ANTICHESS, &CMainFrame::OnRulesAntichess},
    {ID_RULES_GIVEAWAY, &CMainFrame::OnRulesGiveaway},
    {ID_RULES_SUICIDE, &CMainFrame::OnRulesSuicide},
    {ID_OPTIONS_SMALLBOARD, &CMainFrame::OnOptionsSmallBoard},
    {ID_OPTIONS_MEDIUMBOARD, &CMainFrame::OnOptionsMediumBoard},
    {ID_OPTIONS_LARGEBOARD, &CMainFrame::OnOptionsLargeBoard},
    {ID_OPTIONS_ANYSIZE, &CMainFrame::OnOptionsAnySize},
    {ID_OPTIONS_STANDARDSET, &CMainFrame::OnOptionsStandardSet},
    {ID_OPTIONS_EXTRASET, &CMainFrame::OnOptionsExtraSet},
    {ID_OPTIONS_MODERNSET, &CMainFrame::OnOptionsModernSet},
    {ID_COLOURS_GREY, &CMainFrame::OnColoursGrey},
    {ID_COLOURS_GREEN, &CMainFrame::OnColoursGreen},
    {ID_COLOURS_BROWN, &CMainFrame::OnColoursBrown},
    {ID_COLOURS_BLUE, &CMainFrame::OnColoursBlue},
    {ID_FILE_SAVE_AS, &CMainFrame::OnFileSaveAs},
    {ID_OPTIONS_MOVELIST, &CMainFrame::OnOptionsMoveList},
    {ID_GAME_TIMECONTROL, &CMainFrame::OnGameTimeControl},
    {ID_OPTIONS_FLIPBOARD, &CMainFrame::OnOptionsFlipBoard},
    {ID_OPTIONS_ANIMATEMOVES, &CMainFrame::OnOptionsAnimateMoves},
    {ID_OPTIONS_REMEMBERSETTINGS, &CMainFrame::OnOptionsRememberSettings},
    {ID_OPTIONS_ENGINEANALYSIS, &CMainFrame::OnOptionsEngineAnalysis},
    {ID_OPTIONS_ENDGAMETABLES, &CMainFrame::OnOptionsEndgameTables},
    {ID_OPTIONS_USEALLCORES, &CMainFrame::OnOptionsUseAllCores},
};

// The groups in which exactly one item carries a check mark.
const std::initializer_list<int> kLevelItems = {ID_LEVEL_EASY, ID_LEVEL_MEDIUM, ID_LEVEL_HARD,
                                                ID_LEVEL_EXPERT};
// Classic and online rules form one group, so choosing Antichess also clears the mark of King must
// die. A new rules item must be added here, or its mark would stay when another is chosen.
const std::initializer_list<int> kRulesItems = {ID_RULES_KINGMUSTDIE, ID_RULES_ALLMUSTDIE,
                                                ID_RULES_ANTICHESS, ID_RULES_GIVEAWAY,
                                                ID_RULES_SUICIDE};
// Any size belongs to the group, so choosing a fixed size clears its mark.
const std::initializer_list<int> kBoardSizeItems = {ID_OPTIONS_SMALLBOARD, ID_OPTIONS_MEDIUMBOARD,
                                                    ID_OPTIONS_LARGEBOARD, ID_OPTIONS_ANYSIZE};
const std::initializer_list<int> kPieceSetItems = {ID_OPTIONS_STANDARDSET, ID_OPTIONS_EXTRASET,
                                                   ID_OPTIONS_MODERNSET};
const std::initializer_list<int> kColourItems = {ID_COLOURS_GREY, ID_COLOURS_GREEN,
                                                 ID_COLOURS_BROWN, ID_COLOURS_BLUE};

// The items checked in a fresh menu bar; they match the values in force at start.
const int kCheckedAtStart[] = {ID_LEVEL_EASY, ID_RULES_KINGMUSTDIE, ID_OPTIONS_SMALLBOARD,
                               ID_OPTIONS_STANDARDSET, ID_COLOURS_GREY, ID_OPTIONS_USEALLCORES};

} // namespace

CMainFrame::CMainFrame(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint) {
    // FitWindowToBoard reads the square size below, and the value has to agree with the small
    // board marked in kCheckedAtStart.
    SetSquareSize(SmallBoard);
    setObjectName(QStringLiteral("CMainFrame"));
    // The menus come before the fit, which measures the menu bar's height, and before the kept
    // settings, whose application may change check marks.
    BuildMenuBar();
    BuildAccelerators();

    view_ = new CChessView(this);
    view_->setObjectName(QStringLiteral("CChessView"));
    setCentralWidget(view_);
    // The signals are connected before the first fit and the restoring of settings, so changes in
    // the view from then on reach the frame.
    connect(view_, &CChessView::RecordChanged, this, &CMainFrame::ShowRecordInMoveList);
    connect(view_, &CChessView::ShownPositionChanged, this, &CMainFrame::ShowRecordInMoveList);
    connect(view_, &CChessView::ClocksChanged, this, &CMainFrame::ShowClocks);
    connect(view_, &CChessView::ReviewChanged, this, &CMainFrame::ShowReview);
    ConnectReviewItem();
    // The sunken edge is painted by the frame in this margin around the view.
    setContentsMargins(ClientEdge, ClientEdge, ClientEdge, ClientEdge);

    FitWindowToBoard();
    // Last, because kept values are applied to the frame itself and may need its menus, its view
    // and its fitted size.
    RestoreKeptSettings();
}

// The view and the accelerator actions are Qt children of the window and are deleted with it.
CMainFrame::~CMainFrame() = default;

void CMainFrame::BuildMenuBar() {
    // The small board is narrower than the six menus at the usual padding; tighter items
    // keep them all on the bar instead of behind an overflow button.
    menuBar()->setStyleSheet(
        QStringLiteral("QMenuBar { spacing: 0px; } QMenuBar::item { padding: 2px 5px; }"));
    for (const Menu& menu : kMenuBar)
        AddMenuItems(this, menuBar()->addMenu(QString::fromLatin1(menu.title)), menu.items,
                     menuItems_);
    // This sets marks and runs no handler, so the list has to be changed together with the
    // starting values it describes.
    for (int id : kCheckedAtStart)
        CheckMenuItem(id, true);
}


void CMainFrame::BuildAccelerators() {
    for (const Accelerator& accel : kAccelerators)
        AddAccelerator(this, accel);
    for (const Accelerator& accel : kRecordAccelerators)
        AddAccelerator(this, accel);
    for (const Accelerator& accel : kColourAccelerators)
        AddAccelerator(this, accel);
    for (const Accelerator& accel : kStudyAccelerators)
        AddAccelerator(this, accel);
}

// Menu items, keys and other callers all enter here, so settings are kept in the same way wherever
// a command comes from.
bool CMainFrame::OnCommand(int id) {
    const bool handled = RouteCommand(id);
    // This comes after the handler so that the new values are the ones read. It runs for any
    // handled command, so no list of the ids that change a setting is needed.
    if (handled) KeepSettingsIfRemembered();
    return handled;
}

bool CMainFrame::RouteCommand(int id) {
    // While the view does not exist yet, its commands fall through to the later tables instead of
    // being called on null.
    if (auto it = kViewHandlers.find(id); it != kViewHandlers.end() && view_) {
        (view_->*(it->second))();
        return true;
    }
    if (auto it = kFrameHandlers.find(id); it != kFrameHandlers.end()) {
        (this->*(it->second))();
        return true;
    }
    // An empty std::function counts as no handler, because calling one would throw
    // std::bad_function_call.
    if (auto it = appHandlers_.find(id); it != appHandlers_.end() && it->second) {
        it->second();
        return true;
    }
    return false;
}

// A second call for the same id replaces the handler, and an empty function takes it away. A
// handler for an id that the view or the frame already handles is not reached.
void CMainFrame::SetAppHandler(int id, std::function<void()> handler) {
    appHandlers_[id] = std::move(handler);
}

// Null also for commands that have a key but no menu item, such as ID_STEP_BACK.
QAction* CMainFrame::FindMenuItem(int id) const {
    auto it = menuItems_.find(id);
    return it == menuItems_.end() ? nullptr : it->second;
}

// An id without a menu item is ignored. Setting the mark does not emit the triggered signal, so
// handlers can call this without starting their command again.
void CMainFrame::CheckMenuItem(int id, bool checked) {
    if (QAction* action = FindMenuItem(id)) action->setChecked(checked);
}

// With kLevelItems and ID_LEVEL_HARD, Easy, Medium and Expert are cleared and Hard is set. A
// chosen id outside the group would leave the whole group unmarked.
void CMainFrame::CheckOneOf(std::initializer_list<int> group, int chosen) {
    // Every item is set, the chosen one too: a click on a checked item has just cleared it.
    for (int id : group)
        CheckMenuItem(id, id == chosen);
}

void CMainFrame::OnUpdateFrameTitle(const QString& documentTitle) {
    setWindowTitle(documentTitle + QStringLiteral(" - ") + QStringLiteral(" "));
}

void CMainFrame::FitWindowToBoard() {
    // At any size the window must stay resizable, so none of the fixed sizes below may be set.
    if (IsAnySize()) {
        LetBoardFillWindow();
        return;
    }
    // With squares of 40 pixels the view is 8 * 40 + 2 = 322 pixels a side. Without side panels
    // the window is then 322 + 2 * 2 = 326 wide.
    const int side = 8 * GetSquareSize() + ViewMargin;
    view_->setFixedSize(side, side);
    const int room = MoveListRoom();
    const int clockRoom = ClockRoom();
    // The margins grow by the room of the panels, which keeps the view clear of them: the move
    // list's column lies to the right and the clocks lie below.
    setContentsMargins(ClientEdge, ClientEdge, ClientEdge + room, ClientEdge + clockRoom);
    const int width = side + 2 * ClientEdge + room;
    // A narrow window may wrap its menu bar onto two lines; leave room for every line.
    const int menuHeight = menuBar()->heightForWidth(width);
    // Fixing the size stops the user from resizing the window. The menu height had to be asked for
    // the final width, since a wider window may need fewer menu lines.
    setFixedSize(width, menuHeight + side + 2 * ClientEdge + clockRoom);
    move(100, 100);
    // The panels are placed once the view and the window have their new sizes.
    PlaceSidePanels();
    InvalidateWithoutErasing(view_);
}

void CMainFrame::PlaceSidePanels() {
    PlaceMoveList();
    PlaceClocks();
}

void CMainFrame::paintEvent(QPaintEvent* event) {
    QMainWindow::paintEvent(event);
    QPainter painter(this);
    // The rectangle is two pixels larger than the view on each side, so a view of 322 by 322 gets
    // an edge of 326 by 326. It is taken from the view's present geometry and so follows a resize
    // or a shown panel.
    const QRect edge = view_->geometry().adjusted(-ClientEdge, -ClientEdge, ClientEdge, ClientEdge);
    qDrawWinPanel(&painter, edge, palette(), true);
}

// Thinking is stopped and the settings are kept before the base class handles the event, while the
// view can still be asked for its values. Nothing here refuses to close.
void CMainFrame::closeEvent(QCloseEvent* event) {
    view_->StopThinking(); // the program ends at once, not after the computer's move
    // A game opened from the command line may have brought its own rules.
    KeepSettingsIfRemembered();
    QMainWindow::closeEvent(event);
}

// The value goes through the view rather than a free setter, unlike the board size, piece set and
// colours.
void CMainFrame::SetLevel(Level level, int id) {
    CheckOneOf(kLevelItems, id);
    view_->ChangeLevel(level);
}

// These slots pair a value with the id of its menu item. The two must agree, or the menu would
// mark a level other than the one in force.
void CMainFrame::OnLevelEasy() { SetLevel(Level::Easy, ID_LEVEL_EASY); }
void CMainFrame::OnLevelMedium() { SetLevel(Level::Medium, ID_LEVEL_MEDIUM); }
void CMainFrame::OnLevelHard() { SetLevel(Level::Hard, ID_LEVEL_HARD); }
// The classic depth stays as it was: only the classic levels read it.
void CMainFrame::OnLevelExpert() { SetLevel(Level::Expert, ID_LEVEL_EXPERT); }

// For the two classic variants, which are named by a number; the online rules are passed as a
// whole Rules value by SetOnlineRules.
void CMainFrame::SetRules(int variant, int id) {
    CheckOneOf(kRulesItems, id);
    view_->ChangeRules(variant);
}

void CMainFrame::OnRulesKingMustDie() { SetRules(KingMustDie, ID_RULES_KINGMUSTDIE); }
void CMainFrame::OnRulesAllMustDie() { SetRules(AllMustDie, ID_RULES_ALLMUSTDIE); }

// Uses the same group as SetRules but the other overload of ChangeRules, chosen by the type of the
// argument.
void CMainFrame::SetOnlineRules(const Rules& rules, int id) {
    CheckOneOf(kRulesItems, id);
    view_->ChangeRules(rules);
}

void CMainFrame::OnRulesAntichess() { SetOnlineRules(AntichessRules(), ID_RULES_ANTICHESS); }
void CMainFrame::OnRulesGiveaway() { SetOnlineRules(GiveawayRules(), ID_RULES_GIVEAWAY); }
void CMainFrame::OnRulesSuicide() { SetOnlineRules(SuicideRules(), ID_RULES_SUICIDE); }

// The answer comes from the session and the rules variant, not from the check marks, so it holds
// even when the rules changed without a menu command.
int CMainFrame::RulesItemInForce() const {
    if (const std::optional<Rules>& online = view_->Session().OnlineRulesInForce()) {
        if (*online == GiveawayRules()) return ID_RULES_GIVEAWAY;
        if (*online == SuicideRules()) return ID_RULES_SUICIDE;
        // Online rules equal to neither Giveaway nor Suicide are shown as Antichess, so another
        // online variant would need its own comparison above.
        return ID_RULES_ANTICHESS;
    }
    // Without online rules the classic variant decides, and any value but AllMustDie counts as
    // King must die.
    return GetRulesVariant() == AllMustDie ? ID_RULES_ALLMUSTDIE : ID_RULES_KINGMUSTDIE;
}

void CMainFrame::SetBoardSize(int squareSize, int id) {
    // Any size has to be off before the fit, which would otherwise take its branch for a resizable
    // window and leave the size unfixed.
    SetAnySize(false);
    SetSquareSize(squareSize);
    CheckOneOf(kBoardSizeItems, id);
    FitWindowToBoard();
}

void CMainFrame::OnOptionsSmallBoard() { SetBoardSize(SmallBoard, ID_OPTIONS_SMALLBOARD); }
void CMainFrame::OnOptionsMediumBoard() { SetBoardSize(MediumBoard, ID_OPTIONS_MEDIUMBOARD); }
void CMainFrame::OnOptionsLargeBoard() { SetBoardSize(LargeBoard, ID_OPTIONS_LARGEBOARD); }

// The marks before the value, as this command has always done it; nothing can see the order.
void CMainFrame::SetPieceSetAndRepaint(int set, int id) {
    CheckOneOf(kPieceSetItems, id);
    SetPieceSet(set);
    // The pieces change but the squares keep their size, so a repaint is enough and the window
    // need not be fitted again.
    InvalidateWithoutErasing(view_);
}

void CMainFrame::OnOptionsStandardSet() {
    SetPieceSetAndRepaint(StandardSet, ID_OPTIONS_STANDARDSET);
}
void CMainFrame::OnOptionsExtraSet() { SetPieceSetAndRepaint(ExtraSet, ID_OPTIONS_EXTRASET); }

void CMainFrame::OnOptionsFlipBoard() {
    view_->SetBoardFlipped(!view_->IsBoardFlipped());
    // The mark is read back from the view because the two ways in differ: a menu click has already
    // toggled the item, while Ctrl+F has not touched it. Either way it ends up matching the board.
    CheckMenuItem(ID_OPTIONS_FLIPBOARD, view_->IsBoardFlipped());
}
void CMainFrame::OnOptionsModernSet() { SetPieceSetAndRepaint(ModernSet, ID_OPTIONS_MODERNSET); }

// Like the piece set, a theme leaves the board's size alone, so the view is repainted without a
// new fit.
void CMainFrame::SetColoursAndRepaint(int theme, int id) {
    CheckOneOf(kColourItems, id);
    SetBoardTheme(theme);
    InvalidateWithoutErasing(view_);
}

void CMainFrame::OnColoursGrey() { SetColoursAndRepaint(GreyTheme, ID_COLOURS_GREY); }
void CMainFrame::OnColoursGreen() { SetColoursAndRepaint(GreenTheme, ID_COLOURS_GREEN); }
void CMainFrame::OnColoursBrown() { SetColoursAndRepaint(BrownTheme, ID_COLOURS_BROWN); }
void CMainFrame::OnColoursBlue() { SetColoursAndRepaint(BlueTheme, ID_COLOURS_BLUE); }
