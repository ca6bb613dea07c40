// Message boxes and the common file and printer dialog. Each, and printing, goes through a
// backend the application binds to Qt's own dialogs and printers and that tests replace with
// a script.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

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

// The answer of a question box as it closes: Yes, No, else Cancel (Escape, its close).
MsgAnswer AnswerOf(const QMessageBox& box);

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

// The print commands' printing, through the backend (print_commands.cpp).

// The job `name` on the printer every print command prints on: the one chosen in the printer
// set-up dialog while it is installed, else the system's default.
PrintJob JobOnTargetPrinter(const QString& name);

// Whether `job` printed; when it did not, a message names its printer and the cause.
bool Printed(const PrintJob& job, const PrintFailure& failure);

// Prints an image of a window, as a job named after the window's caption; false when it did
// not print, which a message has told.
bool PrintWindowImage(QWidget* window);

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

}  // namespace orv
