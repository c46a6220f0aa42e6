// A bare main window around the board, with the game's keys bound directly.
#include <QApplication>
#include <QFrame>
#include <QKeySequence>
#include <QMainWindow>
#include <QShortcut>
#include <QVBoxLayout>

#include "view/chessview.h"

namespace {

void Bind(QWidget* window, const QKeySequence& key, CChessView* view,
          void (CChessView::*handler)()) {
    QObject::connect(new QShortcut(key, window), &QShortcut::activated, view, handler);
}

}  // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("chess"));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Nullmate"));

    // The view sits in a thin sunken edge; its clicks reach a pixel or two past the board.
    auto* edge = new QFrame;
    edge->setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    auto* layout = new QVBoxLayout(edge);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* view = new CChessView;
    layout->addWidget(view);
    window.setCentralWidget(edge);

    Bind(&window, QKeySequence(Qt::Key_F2), view, &CChessView::OnGameSave);
    Bind(&window, QKeySequence(Qt::Key_F3), view, &CChessView::OnGameLoad);
    Bind(&window, QKeySequence(QStringLiteral("Ctrl+N")), view, &CChessView::OnFileNew);
    Bind(&window, QKeySequence(QStringLiteral("Ctrl+Z")), view, &CChessView::OnEditUndo);
    Bind(&window, QKeySequence(QStringLiteral("Ctrl+H")), view, &CChessView::OnGameHint);
    Bind(&window, QKeySequence(QStringLiteral("Ctrl+A")), view, &CChessView::OnGameAutoplay);
    Bind(&window, QKeySequence(QStringLiteral("Ctrl+S")), view, &CChessView::OnGameStop);

    window.show();
    return app.exec();
}
