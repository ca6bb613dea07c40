// Save As and Open as a user meets them, beside a bare Qt frame doing the same: each command
// shows Qt's file dialog, which takes a new file name (Save As) or the saved file (Open) as
// soon as it is shown and idle, and is timed from the menu command to the first idle event
// loop after it, every window painted. The bare frame shows the same dialog and writes a
// file of the template's size with QSaveFile, or reads it back. Prints one time in
// milliseconds a line, after two unmeasured runs; file_commands.sh runs and compares them.
//   file_commands <app|qt> <saveas|open> <runs> <folder holding VORN.mdb>
#include <unistd.h>

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QSaveFile>
#include <QTimer>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

#include "shell/application.h"
#include "shell/mdi_main.h"

namespace {

// Runs the event loop until it has nothing left to do.
void RunUntilIdle() {
    QEventLoop loop;
    QObject::connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock,
                     &loop, &QEventLoop::quit, Qt::QueuedConnection);
    // The quit is queued: it runs once every event posted before the loop blocked is done.
    QTimer::singleShot(0, &loop, [] {});
    loop.exec();
}

// The next file dialog takes `name` and is accepted once it is shown and its loop is idle.
void AnswerNextFileDialog(const QString& name) {
    auto* dispatcher = QAbstractEventDispatcher::instance();
    auto connection = std::make_shared<QMetaObject::Connection>();
    *connection = QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [=] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            // Not shown yet: the loop must come by again once it is.
            QTimer::singleShot(1, [] {});
            return;
        }
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        if (!dialog) {
            // A question or a failure: the command did not run as timed.
            const auto* box = qobject_cast<QMessageBox*>(modal);
            std::fprintf(stderr, "unexpected window: %s\n",
                         qPrintable(box ? box->text() : modal->windowTitle()));
            std::exit(2);
        }
        QObject::disconnect(*connection);
        dialog->selectFile(name);
        static_cast<QDialog*>(dialog)->accept();
    });
}

// The bare frame: one child window with one line that tells what was done last.
class BareFrame : public QMainWindow {
  public:
    explicit BareFrame(QByteArray bytes) : bytes_(std::move(bytes)) {
        auto* area = new QMdiArea(this);
        setCentralWidget(area);
        line_ = new QLineEdit;
        area->addSubWindow(line_)->show();
        auto* file = menuBar()->addMenu(QStringLiteral("&File"));
        saveAs_ = file->addAction(QStringLiteral("Save &As"), this, &BareFrame::SaveAs);
        open_ = file->addAction(QStringLiteral("&Open"), this, &BareFrame::Open);
        resize(800, 600);
    }
    QAction* saveAs_;
    QAction* open_;

  private:
    std::optional<QString> Choose(bool save) {
        QFileDialog dialog(this, save ? QStringLiteral("Save As") : QStringLiteral("Open"));
        dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
        dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
        dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
        dialog.setOption(QFileDialog::HideNameFilterDetails, true);
        dialog.setNameFilters({QStringLiteral("All Files (*)"), QStringLiteral("Files (*.mdb)")});
        dialog.selectNameFilter(QStringLiteral("Files (*.mdb)"));
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        return dialog.selectedFiles().first();
    }
    void SaveAs() {
        const auto name = Choose(true);
        if (!name) return;
        QSaveFile file(*name);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes_) != bytes_.size() ||
            !file.commit()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(*name));
            std::exit(2);
        }
        line_->setText(*name);
    }
    void Open() {
        const auto name = Choose(false);
        if (!name) return;
        QFile file(*name);
        if (!file.open(QIODevice::ReadOnly) || file.readAll().size() != bytes_.size()) {
            std::fprintf(stderr, "cannot read %s\n", qPrintable(*name));
            std::exit(2);
        }
        line_->setText(*name);
    }

    QByteArray bytes_;
    QLineEdit* line_;
};

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5 || (std::strcmp(argv[1], "app") && std::strcmp(argv[1], "qt")) ||
        (std::strcmp(argv[2], "saveas") && std::strcmp(argv[2], "open")) ||
        std::atoi(argv[3]) < 1) {
        std::fprintf(stderr, "usage: %s <app|qt> <saveas|open> <runs> <folder>\n", argv[0]);
        return 2;
    }
    QApplication qapp(argc, argv);
    const bool app = std::strcmp(argv[1], "app") == 0;
    const bool saveAs = std::strcmp(argv[2], "saveas") == 0;
    const int runs = std::atoi(argv[3]);
    const QDir folder(QString::fromLocal8Bit(argv[4]));
    QDir::setCurrent(folder.path());

    std::unique_ptr<orv::Application> application;
    std::unique_ptr<BareFrame> bare;
    QAction* saveAsAction = nullptr;
    QAction* openAction = nullptr;
    if (app) {
        application = std::make_unique<orv::Application>(folder.path());
        saveAsAction = application->main().findChild<QAction*>(QStringLiteral("MenuFileSaveAs"));
        openAction = application->main().findChild<QAction*>(QStringLiteral("MenuFileOpen"));
    } else {
        QFile tmpl(folder.filePath(QStringLiteral("VORN.mdb")));
        if (!tmpl.open(QIODevice::ReadOnly)) return 2;
        bare = std::make_unique<BareFrame>(tmpl.readAll());
        bare->show();
        saveAsAction = bare->saveAs_;
        openAction = bare->open_;
    }
    if (!saveAsAction || !openAction) return 2;
    QElapsedTimer settle;
    settle.start();
    while (settle.elapsed() < 300) RunUntilIdle();

    // The file Open reads, written by a Save As.
    const QString opened = folder.filePath(QStringLiteral("opened.mdb"));
    AnswerNextFileDialog(opened);
    saveAsAction->trigger();
    RunUntilIdle();
    if (!QFile::exists(opened)) {
        std::fprintf(stderr, "nothing saved\n");
        return 2;
    }

    for (int i = -2; i < runs; ++i) {
        const QString name = folder.filePath(QStringLiteral("saved-%1.mdb").arg(i + 2));
        AnswerNextFileDialog(saveAs ? name : opened);
        QElapsedTimer t;
        t.start();
        (saveAs ? saveAsAction : openAction)->trigger();
        RunUntilIdle();
        const double ms = double(t.nsecsElapsed()) / 1e6;
        if (saveAs && !QFile::exists(name)) {
            std::fprintf(stderr, "nothing saved\n");
            return 2;
        }
        if (i >= 0) std::printf("%.2f\n", ms);
    }
    std::fflush(stdout);
    // No teardown is timed or needed.
    ::_exit(0);
}
