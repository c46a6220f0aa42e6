// Options > Endgame tables: the tables of up to four pieces, both rules, made into the user's
// data folder on a thread of their own, with a progress dialog that can stop them. The game
// reads them once they are there and plays as before while they are not.
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QProgressDialog>
#include <QThread>

#include <atomic>
#include <memory>

#include "engine/rules/settings.h"
#include "engine/tables/generator.h"
#include "engine/tables/tableset.h"
#include "shell/mainframe.h"

namespace {

constexpr int TablePieces = 4;

} // namespace

void CMainFrame::OnOptionsEndgameTables() {
    const QString folder = QString::fromStdString(tables::DefaultTableDirectory());
    if (folder.isEmpty()) {
        QMessageBox::warning(this, tr("Endgame tables"), tr("There is no data folder to keep them in."));
        return;
    }
    const auto answer = QMessageBox::question(
        this, tr("Endgame tables"),
        tr("Make the endgame tables of up to %1 pieces for King must die and All must die in\n%2?\n\n"
           "They take about 5 GB of disk and half an hour on four cores. Tables already "
           "there are kept.")
            .arg(TablePieces)
            .arg(folder));
    if (answer != QMessageBox::Yes) return;

    auto cancel = std::make_shared<std::atomic<bool>>(false);
    auto* dialog = new QProgressDialog(tr("Making the endgame tables..."), tr("Stop"), 0, 1, this);
    dialog->setWindowTitle(tr("Endgame tables"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumDuration(0);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    auto error = std::make_shared<std::string>();
    const std::string directory = folder.toStdString();
    QThread* worker = QThread::create([dialog = QPointer<QProgressDialog>(dialog), cancel, error,
                                       directory] {
        const int variants[] = {KingMustDie, AllMustDie};
        for (int k = 0; k < 2; ++k) {
            tables::GenerateOptions options;
            options.pieces = TablePieces;
            options.variant = variants[k];
            options.threads = std::max(1, QThread::idealThreadCount() / 2);
            options.cancel = cancel.get();
            options.progress = [dialog, k](const std::string& line, int done, int total) {
                const QString text = QString::fromStdString(line);
                // Through the application, which outlives the dialog and the window.
                QMetaObject::invokeMethod(qApp, [dialog, text, done, total, k] {
                    if (!dialog) return;
                    dialog->setMaximum(2 * total);
                    dialog->setValue(k * total + done);
                    dialog->setLabelText(tr("Making the endgame tables...") + '\n' + text);
                }, Qt::QueuedConnection);
            };
            if (!tables::GenerateTables(directory, options, nullptr, error.get())) return;
        }
        error->clear();
    });
    connect(dialog, &QProgressDialog::canceled, this, [cancel] { *cancel = true; });
    // A window closed meanwhile stops the work at the next table.
    connect(this, &QObject::destroyed, worker, [cancel] { *cancel = true; });
    connect(worker, &QThread::finished, this, [this, worker, dialog, cancel, error] {
        worker->deleteLater();
        dialog->deleteLater();
        tables::RefreshDefaultTables();
        if (*cancel) return;
        if (error->empty())
            QMessageBox::information(this, tr("Endgame tables"),
                                     tr("The endgame tables are ready: the computer plays them "
                                        "from now on."));
        else
            QMessageBox::warning(this, tr("Endgame tables"),
                                 tr("The tables could not be made: %1").arg(QString::fromStdString(*error)));
    });
    dialog->show();
    worker->start(QThread::LowPriority);
}
