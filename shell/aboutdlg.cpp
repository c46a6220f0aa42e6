#include "shell/aboutdlg.h"

#include <array>
#include <vector>

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>

namespace {

const QString kIndent(8, QLatin1Char(' '));

struct StaticText {
    QRect units;
    QString text;
};

// The template's static texts in template order (which is not their order on the screen).
const std::array<StaticText, 4>& TemplateTexts() {
    static const std::array<StaticText, 4> texts = {{
        {{7, 7, 119, 8}, QStringLiteral("Nullmate  version 3.0")},
        {{7, 116, 206, 22},
         kIndent +
             QStringLiteral("In order to get a hint, retract your move, etc., you can use the menu "
                            "or the shortcuts (specified near the items in the menu).\n") +
             kIndent},
        {{7, 44, 206, 33},
         kIndent + QStringLiteral(
                       "The rules are simple. You move the pieces like in standard chess, except "
                       "that you must capture when possible. The goal is to force the opponent to "
                       "capture your king or all you pieces, depending on the type of rules .")},
        {{7, 79, 206, 33},
         kIndent + QStringLiteral(
                       "To move a piece you click on it with the left button of the mouse. A red "
                       "focus rectangle appears, and yellow focus rectangles are shown on the "
                       "possible moves. If there is at least one yellow square, you click on one "
                       "of them to confirm the move.")},
    }};
    return texts;
}

} // namespace

QFont CAboutDlg::DialogFont() {
    QFont font(QStringLiteral("Sans Serif"), 8);
    font.setStyleHint(QFont::SansSerif);
    return font;
}

QRect CAboutDlg::MapDialogRect(const QRect& units, const QFont& font) {
    const QFontMetrics metrics(font);
    // The dialog manager's base unit: the mean width of the 52 letters, rounded to nearest.
    const QString letters = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
    const int baseX = (metrics.horizontalAdvance(letters) / 26 + 1) / 2;
    const int baseY = metrics.height();
    return QRect(units.x() * baseX / 4, units.y() * baseY / 8, units.width() * baseX / 4,
                 units.height() * baseY / 8);
}

namespace {

// Height the wrapped text needs, leaving out trailing blank lines, which show nothing.
int VisibleTextHeight(const QString& text, const QFont& font, int width) {
    QString visible = text;
    while (!visible.isEmpty() && visible.back().isSpace())
        visible.chop(1);
    QLabel probe(visible);
    probe.setFont(font);
    probe.setWordWrap(true);
    return probe.heightForWidth(width);
}

} // namespace

CAboutDlg::CAboutDlg(QWidget* owner)
    : QDialog(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    const QFont font = DialogFont();
    setFont(font);
    setWindowTitle(QStringLiteral("About Nullmate..."));

    std::vector<QLabel*> labels;
    for (const StaticText& text : TemplateTexts()) {
        auto* label = new QLabel(text.text, this);
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setGeometry(MapDialogRect(text.units, font));
        labels.push_back(label);
    }
    auto* close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("IDOK"));
    close->setDefault(true);
    close->setGeometry(MapDialogRect(QRect(181, 7, 32, 14), font));
    connect(close, &QPushButton::clicked, this, &QDialog::accept);

    // The template was measured for a narrower face than the usual Linux sans: a paragraph
    // that wraps onto more lines than its box holds grows, and pushes the ones below down.
    QSize box = MapDialogRect(QRect(0, 0, 220, 146), font).size();
    int grown = 0;
    for (int i : {2, 3, 1}) { // rules, moving, hints: top to bottom
        QLabel* label = labels[i];
        const int needed = VisibleTextHeight(label->text(), font, label->width());
        label->move(label->x(), label->y() + grown);
        if (needed > label->height()) {
            grown += needed - label->height();
            label->resize(label->width(), needed);
        }
    }
    box.rheight() += grown;
    setFixedSize(box);

    // The template has no centring style: the box sits at the top-left of the owner's client
    // area, which starts below its menu bar.
    if (owner) {
        const auto* frame = qobject_cast<QMainWindow*>(owner);
        const int top = frame && frame->menuWidget() ? frame->menuWidget()->height() : 0;
        move(owner->mapToGlobal(QPoint(0, top)));
    }
}
