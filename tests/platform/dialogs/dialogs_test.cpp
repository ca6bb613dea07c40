// The scripted backend stands in for message boxes, file dialogs and printers.
#include "platform/dialogs/dialogs.h"

#include <gtest/gtest.h>

#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QListView>
#include <QMessageBox>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include "support/app_fixture.h"

using namespace orv;

namespace {

// The names a file dialog lists in its folder, once it has read the folder. Call it before
// events are processed after the folder was set, so that the read's end is not missed.
QStringList ListedFiles(QFileDialog& dialog) {
    auto* view = dialog.findChild<QListView*>("listView");
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!view || !model) return {};
    QSignalSpy loaded(model, &QFileSystemModel::directoryLoaded);
    auto folderRead = [&] {
        for (const QList<QVariant>& args : loaded)
            if (args.at(0).toString() == model->rootPath()) return true;
        return false;
    };
    while (!folderRead() && loaded.wait(5000)) {
    }
    QStringList names;
    const QModelIndex root = view->rootIndex();
    for (int r = 0; r < view->model()->rowCount(root); ++r)
        names << view->model()->index(r, 0, root).data().toString();
    names.sort();
    return names;
}

}  // namespace

TEST(DialogsTest, MessageBoxesAnswerAsScripted) {
    test::ScriptedPlatform platform;
    platform->answers = {MsgAnswer::No};
    EXPECT_EQ(MsgBox("Save?", MsgStyle::YesNoExclamation, "SAVE ??"), MsgAnswer::No);
    EXPECT_EQ(MsgBox("Again?", MsgStyle::YesNoExclamation, "SAVE ??"), MsgAnswer::Yes);
    EXPECT_EQ(MsgBox("Note", MsgStyle::Ok, "REMINDER"), MsgAnswer::Ok);
    ASSERT_EQ(platform->messages.size(), 3u);
    EXPECT_EQ(platform->messages[2].title, "REMINDER");
    EXPECT_EQ(platform->messages[2].style, MsgStyle::Ok);
}

// The application's own box: Escape and its close answer Cancel, a Yes/No box's too, so
// neither is ever taken for No; Enter takes the default Yes, Alt+N the No.
TEST(DialogsTest, TheRealBoxAnswersAsItsButtonsKeysAndCloseSay) {
    using Box = QMessageBox;
    auto click = [](Box::StandardButton b) { return [b](Box& box) { box.button(b)->click(); }; };
    auto key = [](int k, Qt::KeyboardModifiers m = {}) { return test::KeyOnBox(Qt::Key(k), m); };
    const auto close = [](Box& box) { box.close(); };
    const MsgStyle yesNo = MsgStyle::YesNoExclamation,
                   yesNoCancel = MsgStyle::YesNoCancelExclamation;
    struct Case {
        const char* what;
        MsgStyle style;
        std::function<void(Box&)> user;
        MsgAnswer answer;
    };
    const Case cases[] = {
        {"Yes/No: Yes", yesNo, click(Box::Yes), MsgAnswer::Yes},
        {"Yes/No: No", yesNo, click(Box::No), MsgAnswer::No},
        {"Yes/No: Enter", yesNo, key(Qt::Key_Return), MsgAnswer::Yes},
        {"Yes/No: Alt+N", yesNo, key(Qt::Key_N, Qt::AltModifier), MsgAnswer::No},
        {"Yes/No: Escape", yesNo, key(Qt::Key_Escape), MsgAnswer::Cancel},
        {"Yes/No: close", yesNo, close, MsgAnswer::Cancel},
        {"Yes/No/Cancel: No", yesNoCancel, click(Box::No), MsgAnswer::No},
        {"Yes/No/Cancel: Enter", yesNoCancel, key(Qt::Key_Return), MsgAnswer::Yes},
        {"Yes/No/Cancel: Alt+N", yesNoCancel, key(Qt::Key_N, Qt::AltModifier), MsgAnswer::No},
        {"Yes/No/Cancel: Cancel", yesNoCancel, click(Box::Cancel), MsgAnswer::Cancel},
        {"Yes/No/Cancel: Escape", yesNoCancel, key(Qt::Key_Escape), MsgAnswer::Cancel},
        {"Yes/No/Cancel: close", yesNoCancel, close, MsgAnswer::Cancel},
        {"Ok: Escape", MsgStyle::OkExclamation, key(Qt::Key_Escape), MsgAnswer::Ok},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::ScriptedPlatform platform;
        QString title;
        Box::Icon icon = Box::NoIcon;
        QList<Box::StandardButton> buttons;
        Box::StandardButton defaultButton = Box::NoButton;
        platform->boxUsers = {[&](Box& box) {
            title = box.windowTitle();
            icon = box.icon();
            for (QAbstractButton* b : box.buttons()) buttons << box.standardButton(b);
            defaultButton = box.standardButton(box.defaultButton());
            c.user(box);
        }};
        EXPECT_EQ(MsgBox("Save?", c.style, "SAVE ??"), c.answer);
        EXPECT_EQ(platform->boxesLeftOpen, 0);
        EXPECT_EQ(title, "SAVE ??");
        EXPECT_EQ(icon, Box::Warning);
        if (c.style == MsgStyle::OkExclamation) continue;
        EXPECT_EQ(defaultButton, Box::Yes);
        QList<Box::StandardButton> expected{Box::Yes, Box::No};
        if (c.style == yesNoCancel) expected << Box::Cancel;
        std::sort(buttons.begin(), buttons.end());
        EXPECT_EQ(buttons, expected);
    }
}

// A real box its user leaves open is closed after the guard's time and counted, and its
// question answered Cancel: the test fails and goes on. Also when another modal window stands
// over the box as its wait begins, so that the box is not the active modal one.
TEST(DialogsTest, ABoxLeftOpenIsClosedAndCounted) {
    for (const bool covered : {false, true}) {
        SCOPED_TRACE(covered ? "another modal window over it" : "the box alone");
        test::ScriptedPlatform platform;
        platform->boxGuardMs = 100;
        QString seen;
        platform->boxUsers = {[&](QMessageBox& box) { seen = box.windowTitle(); }};
        QDialog over;
        if (covered) {
            over.setWindowModality(Qt::ApplicationModal);
            QTimer::singleShot(0, &over, [&] { over.show(); });
        }
        // Should the guard fail, this ends the box's wait all the same.
        bool rescued = false;
        QTimer::singleShot(5000, [&] {
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* box = qobject_cast<QMessageBox*>(w); box && box->isVisible()) {
                    rescued = true;
                    box->done(QDialog::Rejected);
                }
            }
        });
        EXPECT_EQ(MsgBox("Save?", MsgStyle::YesNoCancelExclamation, "SAVE ??"), MsgAnswer::Cancel);
        EXPECT_FALSE(rescued);
        EXPECT_EQ(platform->boxesLeftOpen, 1);
        EXPECT_EQ(seen, "SAVE ??");
        EXPECT_EQ(covered, QApplication::activeModalWidget() == &over);
    }
}

TEST(DialogsTest, CommonDialogKeepsSettingsAndReportsCancel) {
    test::ScriptedPlatform platform;
    CommonDialog d;
    d.Filter = "Project Files (*.mdb)|*.mdb|All Files|*.*";
    d.FilterIndex = 1;
    platform->fileNames = {QString("/tmp/a.mdb"), std::nullopt};
    EXPECT_TRUE(d.ShowOpen());
    EXPECT_EQ(d.FileName, "/tmp/a.mdb");
    EXPECT_FALSE(d.ShowSave());
    EXPECT_EQ(d.FileName, "/tmp/a.mdb");
    EXPECT_EQ(platform->fileRequests.back().fileName, "/tmp/a.mdb");
    EXPECT_TRUE(platform->fileRequests.back().save);
}

// Each entry reads as its description alone and matches its patterns; "*.*" matches every
// file, also one whose name has no dot, as a Save may give it.
TEST(DialogsTest, FileDialogEntriesReadAsGivenAndListTheirFiles) {
    QTemporaryDir folder;
    for (const char* name : {"road7", "bridge.mdb", "notes.txt"}) {
        QFile f(folder.filePath(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    const QStringList every = {"bridge.mdb", "notes.txt", "road7"};
    const QStringList projects = {"bridge.mdb"};
    struct Case {
        bool save;
        QString filter;
        QStringList entries;
    };
    const Case cases[] = {
        {false,
         "All Files (*.*)|*.*|VORN Files(*.mdb)|*.mdb",
         {"All Files (*.*)", "VORN Files(*.mdb)"}},
        {true,
         "All Files (*.*)|*.*|VORN Database Files(*.mdb)|*.mdb",
         {"All Files (*.*)", "VORN Database Files(*.mdb)"}},
    };
    for (const Case& c : cases) {
        for (int index : {1, 2}) {
            SCOPED_TRACE(c.entries.at(index - 1).toStdString());
            QFileDialog dialog;
            dialog.setDirectory(folder.path());
            PrepareFileDialog(dialog, c.save, c.filter, index, QString());
            auto* entries = dialog.findChild<QComboBox*>("fileTypeCombo");
            ASSERT_NE(entries, nullptr);
            QStringList shown;
            for (int i = 0; i < entries->count(); ++i) shown << entries->itemText(i);
            EXPECT_EQ(shown, c.entries);
            EXPECT_EQ(entries->currentIndex(), index - 1);
            EXPECT_EQ(ListedFiles(dialog), index == 1 ? every : projects);
        }
    }
}

TEST(DialogsTest, NameFiltersKeepEveryPattern) {
    EXPECT_EQ(
        QtNameFilters("Project Files (*.mdb)|*.mdb|All Files|*.*|Texts|*.txt;*.csv"),
        QStringList({"Project Files (*.mdb) (*.mdb)", "All Files (*)", "Texts (*.txt *.csv)"}));
}

TEST(DialogsTest, PrintingIsCaptured) {
    test::ScriptedPlatform platform;
    platform->printers = {"Office"};
    EXPECT_EQ(Backend().installedPrinters(), QStringList{"Office"});
    QLabel label("Printed");
    label.resize(120, 40);
    PrintWindowImage(&label);
    Backend().printPages({}, 2, [](QPainter& p, int page, const QRectF& r) {
        p.fillRect(r, page == 0 ? Qt::black : Qt::white);
    });
    ASSERT_EQ(platform->printed.size(), 3u);
    EXPECT_EQ(platform->printed[0].size(), QSize(120, 40));
    EXPECT_EQ(platform->printed[1].pixelColor(10, 10), QColor(Qt::black));
    EXPECT_EQ(platform->printJobs, 2);
    // A widget without a caption prints as the program's job.
    EXPECT_EQ(platform->jobs[0].name, "Orvalen");
}

TEST(DialogsTest, PrintJobNamesLeaveOutEmptyParts) {
    const struct {
        QStringList parts;
        const char* name;
    } cases[] = {
        {{" Route 9 ", "Life Cycle Cost Report"}, "Orvalen - Route 9 - Life Cycle Cost Report"},
        {{"", "Life Cycle Cost Report"}, "Orvalen - Life Cycle Cost Report"},
        {{"  "}, "Orvalen"},
        {{}, "Orvalen"},
    };
    for (const auto& c : cases) EXPECT_EQ(PrintJobName(c.parts), c.name) << c.name;
}

// A printer is aimed at its job's printer when one is named, and takes the job's name. The
// test's print system has no printer: see printing_test.cpp for a print server's queues.
TEST(DialogsTest, APrinterIsAimedAtItsJob) {
    QPrinter printer;
    const QString systemDefault = printer.printerName();
    EXPECT_EQ(AimPrinter(printer, {QString(), "Orvalen - Route 9 - Life Cycle Cost Report"}),
              std::nullopt);
    EXPECT_EQ(printer.docName(), "Orvalen - Route 9 - Life Cycle Cost Report");
    EXPECT_EQ(printer.printerName(), systemDefault);
}

// A print that cannot start says why: a printer the print system does not know, a painter
// that cannot open its output. One that prints says nothing.
TEST(DialogsTest, APrintThatCannotStartSaysWhy) {
    QTemporaryDir folder;
    const auto paint = [](QPainter& p, int) { p.drawText(10, 10, "Route 9"); };
    QPrinter unknown;
    EXPECT_EQ(AimPrinter(unknown, {"No Such Printer", "Orvalen"}), "The Printer Is Not Installed");
    QPrinter unwritable;
    unwritable.setOutputFormat(QPrinter::PdfFormat);
    unwritable.setOutputFileName(folder.filePath("missing/report.pdf"));
    EXPECT_EQ(PaintOnPrinter(unwritable, 1, paint), "The Print System Could Not Start The Job");
    QPrinter pdf;
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(folder.filePath("report.pdf"));
    EXPECT_EQ(PaintOnPrinter(pdf, 2, paint), std::nullopt);
    EXPECT_TRUE(QFile::exists(folder.filePath("report.pdf")));
}

// The chosen printer while it is installed; else the default, as before any choice.
TEST(DialogsTest, TheChosenPrinterServesWhileItIsInstalled) {
    const QStringList installed{"Office", "Plotter"};
    EXPECT_EQ(PrinterToUse("Plotter", installed), "Plotter");
    EXPECT_EQ(PrinterToUse("", installed), "");
    EXPECT_EQ(PrinterToUse("Gone", installed), "");
    EXPECT_EQ(PrinterToUse("plotter", installed), "");
    EXPECT_EQ(PrinterToUse("Plotter", {}), "");
}
