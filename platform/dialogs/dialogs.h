// Message boxes and the common file and printer dialog. Each, and printing, goes through a
// backend the application binds to Qt's own dialogs and printers and that tests replace with
// a script.
#pragma once

#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/printing/printing.h"

class QFileDialog;
class QMessageBox;
class QWidget;

namespace orv {

enum class MsgStyle { Ok, OkExclamation, YesNoExclamation, YesNoCancelExclamation };
enum class MsgAnswer { Ok, Yes, No, Cancel };

// A modal message box with `text` under `title`; a Yes/No box has Yes as its default. Escape
// and the box's close answer Cancel in every question, one without a Cancel button too:
// neither is ever taken for No.
MsgAnswer MsgBox(const QString& text, MsgStyle style, const QString& title);

// Qt's own message box as MsgBox shows it, over `parent`; `opening`, when given, is handed
// the box as it opens, before the box waits for the user.
MsgAnswer ShowMessageBox(const QString& text, MsgStyle style, const QString& title, QWidget* parent,
                         const std::function<void(QMessageBox&)>& opening = nullptr);

class PlatformBackend {
  public:
    virtual ~PlatformBackend() = default;

    // The printer chosen in the printer set-up dialog, for the rest of the run; empty while
    // none was chosen. The system's own default is never changed.
    QString chosenPrinter;

    virtual MsgAnswer messageBox(const QString& text, MsgStyle style, const QString& title) = 0;
    // A file dialog; none when the user cancels.
    virtual std::optional<QString> openFileName(const QString& title, const QString& filter,
                                                int filterIndex, const QString& fileName) = 0;
    virtual std::optional<QString> saveFileName(const QString& title, const QString& filter,
                                                int filterIndex, const QString& fileName) = 0;
    // The printer set-up dialog over `printers`, `current` selected: the printer chosen,
    // none when the user cancels.
    virtual std::optional<QString> printerSetup(const QStringList& printers,
                                                const QString& current) = 0;
    // The names of the installed printers, and the system's default one (empty for none).
    virtual QStringList installedPrinters() = 0;
    virtual QString defaultPrinter() = 0;
    // Called at start-up once the frame is built: gets ready for the first installedPrinters,
    // which follows.
    virtual void preparePrinters() {}
    // Each prints `job` on the printer and under the name it gives, and says whether the
    // print started.
    virtual PrintFailure printImage(const PrintJob& job, const QImage& image) = 0;
    virtual PrintFailure printPages(const PrintJob& job, int pageCount,
                                    const PagePainter& paint) = 0;
    // Prints set up as `setup` says, whatever the printer's default paper.
    // The painter's origin is the top left corner inside the margins, and `pageRect` the
    // area inside the margins, in device pixels.
    virtual PrintFailure printDocument(const PrintJob& job, const PageSetup& setup, int pageCount,
                                       const PagePainter& paint) = 0;
};

// Qt's dialogs and printers, as the application uses them.
std::unique_ptr<PlatformBackend> MakeQtBackend();

// The backend in use; Qt's dialogs and printers unless a test installed another.
PlatformBackend& Backend();
// Installs a backend (tests); returns the one it replaces.
std::unique_ptr<PlatformBackend> SetBackend(std::unique_ptr<PlatformBackend> backend);

// The common dialog of the main window: keeps its settings between uses.
class CommonDialog {
  public:
    // Flags of the file dialogs kept as set; the dialogs of this platform confirm nothing
    // themselves.
    enum : int {
        OFNOverwritePrompt = 0x2,
        OFNHideReadOnly = 0x4,
        OFNPathMustExist = 0x800,
        OFNFileMustExist = 0x1000
    };

    bool CancelError = false;
    int Flags = 0;
    // "description|pattern|description|pattern..."
    QString Filter;
    int FilterIndex = 1;
    QString FileName;
    QString DialogTitle;

    // Each gives false when the user cancels; the file name is then unchanged.
    bool ShowOpen();
    bool ShowSave();
    bool ShowPrinter();
};

// Qt's name filters of a "description|pattern|..." filter, one for each entry: the
// description, which the dialog shows alone, then the patterns it matches. "*.*" matches
// every file, names without a dot included.
QStringList QtNameFilters(const QString& filter);

// Sets up a file dialog to open (`save` false) or save a file: its filter entries as
// QtNameFilters gives them, shown by their descriptions, the entry numbered `filterIndex`
// (from 1) selected, and `fileName` proposed.
void PrepareFileDialog(QFileDialog& dialog, bool save, const QString& filter, int filterIndex,
                       const QString& fileName);

// A backend whose answers are scripted and whose output is captured.
class ScriptedBackend : public PlatformBackend {
  public:
    struct Message {
        QString text;
        MsgStyle style;
        QString title;
    };
    struct FileRequest {
        bool save;
        QString title;
        QString filter;
        int filterIndex;
        QString fileName;
    };

    // Answers for the coming message boxes, in order; a box with no answer left gets Ok
    // or its default Yes.
    std::deque<MsgAnswer> answers;
    // Users of the coming message boxes, taken before the answers: while any is left, a box
    // shows as Qt's own (ShowMessageBox) and the next one acts on it once it is open, with
    // keys or clicks; the box's answer is the command's. A box still open boxGuardMs after
    // it opened is closed and counted in boxesLeftOpen, so that a test fails and never waits.
    std::deque<std::function<void(QMessageBox&)>> boxUsers;
    int boxGuardMs = 10000;
    int boxesLeftOpen = 0;
    // File names for the coming file dialogs; none is a cancel. Running out cancels.
    std::deque<std::optional<QString>> fileNames;
    // Answers for the coming printer set-up dialogs, in order: the printer chosen, or none
    // for a cancel. Running out keeps the printer the dialog opened on.
    std::deque<std::optional<QString>> printerChoices;
    QStringList printers;
    // The system's default printer; the first installed one when empty.
    QString defaultPrinterName;

    std::vector<Message> messages;
    std::vector<FileRequest> fileRequests;
    int printerSetups = 0;
    // The printers the last printer set-up dialog listed, and the one it opened on.
    QStringList setupPrinters;
    QString setupCurrent;
    // The causes the coming prints fail with, in order; an empty one prints. A failed print
    // is counted among the jobs handed over, and prints nothing.
    std::deque<QString> failures;
    // What was printed: each image, and each page of a document, as an image.
    std::vector<QImage> printed;
    int printJobs = 0;
    // Each job as it was handed over.
    std::vector<PrintJob> jobs;
    // The set-up of each document printed with printDocument.
    std::vector<PageSetup> pageSetups;
    // While names are left, each document printed with printDocument is also printed, on a
    // printer set up as the default one is, to the next of these files as a PDF.
    std::deque<QString> pdfFiles;

    MsgAnswer messageBox(const QString& text, MsgStyle style, const QString& title) override;
    std::optional<QString> openFileName(const QString& title, const QString& filter,
                                        int filterIndex, const QString& fileName) override;
    std::optional<QString> saveFileName(const QString& title, const QString& filter,
                                        int filterIndex, const QString& fileName) override;
    std::optional<QString> printerSetup(const QStringList& printers,
                                        const QString& current) override;
    QStringList installedPrinters() override { return printers; }
    QString defaultPrinter() override;
    PrintFailure printImage(const PrintJob& job, const QImage& image) override;
    PrintFailure printPages(const PrintJob& job, int pageCount, const PagePainter& paint) override;
    PrintFailure printDocument(const PrintJob& job, const PageSetup& setup, int pageCount,
                               const PagePainter& paint) override;

  private:
    std::optional<QString> nextFileName(const FileRequest& request);
    // Records the job handed over; its scripted failure, if any.
    PrintFailure take(const PrintJob& job);
};

}  // namespace orv
