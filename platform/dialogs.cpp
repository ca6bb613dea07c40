/*
 * Carries the program's dialogs and printing through a swappable backend. MsgBox, CommonDialog and
 * the print helpers go through Backend(), which holds a Qt backend unless SetBackend put another
 * in its place. The Qt backend shows real message boxes, file dialogs and a printer set-up dialog,
 * and prints through QPrinter: it checks the print system's queue before a job and reads its
 * answer after the painter ends. The scripted backend records each request and answers from queues
 * a test fills, painting pages into images instead of onto paper. Print paths share one order:
 * AimPrinter picks the printer, then PaintOnPrinter or PrintOnPrinter paints and reports a failure
 * text or none.
 */
#include "platform/dialogs.h"

#include <cups/cups.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QDir>
#include <QFileDialog>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPageLayout>
#include <QPainter>
#include <QPluginLoader>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTimer>
#include <QWidget>
#include <future>

#include "platform/dialog_frame.h"
#include "platform/printer_setup.h"

namespace orv {
namespace {

// A message box whose Escape key and close box answer none of its buttons: Qt would take
// the No of a Yes/No box for them.
class QuestionBox : public QMessageBox {
  public:
    using QMessageBox::QMessageBox;

  protected:
    // Escape rejects the box with no button clicked, which the last switch in ShowMessageBox turns
    // into Cancel rather than No.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->matches(QKeySequence::Cancel)) {
            reject();
            return;
        }
        QMessageBox::keyPressEvent(e);
    }
    // Goes to QDialog past QMessageBox, so the close box rejects the box without any button taken
    // as clicked.
    void closeEvent(QCloseEvent* e) override { QDialog::closeEvent(e); }
};

// Backend that shows real Qt dialogs parented to the active window and prints through QPrinter and
// the print system.
class QtBackend : public PlatformBackend {
  public:
    MsgAnswer messageBox(const QString& text, MsgStyle style, const QString& title) override {
        return ShowMessageBox(text, style, title, QApplication::activeWindow());
    }
    std::optional<QString> openFileName(const QString& title, const QString& filter,
                                        int filterIndex, const QString& fileName) override {
        return run(QFileDialog::AcceptOpen, title, filter, filterIndex, fileName);
    }
    std::optional<QString> saveFileName(const QString& title, const QString& filter,
                                        int filterIndex, const QString& fileName) override {
        return run(QFileDialog::AcceptSave, title, filter, filterIndex, fileName);
    }
    std::optional<QString> printerSetup(const QStringList& printers,
                                        const QString& current) override {
        // InstalledPrinterFacts is handed to the dialog so it can describe each printer; a
        // rejected dialog gives no choice and changes nothing.
        PrinterSetupDialog dialog(printers, current, InstalledPrinterFacts,
                                  QApplication::activeWindow());
        if (dialog.exec() != QDialog::Accepted) return std::nullopt;
        return dialog.chosen();
    }
    QStringList installedPrinters() override {
        // Waits for any plugin loading started by preparePrinters before Qt looks up printers;
        // get() leaves the future invalid, so only the first query waits.
        if (loading_.valid()) loading_.get();
        return QPrinterInfo::availablePrinterNames();
    }
    QString defaultPrinter() override {
        if (loading_.valid()) loading_.get();
        return QPrinterInfo::defaultPrinterName();
    }
    // Loading the print system's plugins and the libraries they need is the slow part of
    // the first printer query: a worker thread loads them meanwhile. Only the loading is
    // done there; the plugins are made and used on this thread.
    void preparePrinters() override {
        // Only one loading runs at a time; once a query has waited on it the future is invalid,
        // and a later call starts another pass.
        if (loading_.valid()) return;
        QStringList files;
        // The plugin files are listed here on the calling thread; the worker gets only the copied
        // list of paths.
        for (const QString& folder : QCoreApplication::libraryPaths()) {
            const QDir plugins(folder + QStringLiteral("/printsupport"));
            for (const QFileInfo& file : plugins.entryInfoList(QDir::Files))
                files << file.absoluteFilePath();
        }
        loading_ = std::async(std::launch::async, [files] {
            // Each loader is dropped right after load(); the library stays loaded, so the later
            // query finds it already in memory.
            for (const QString& file : files) QPluginLoader(file).load();
        });
    }
    PrintFailure printImage(const PrintJob& job, const QImage& image) override {
        QPrinter printer;
        // A printer that cannot be aimed at stops the job before any painting.
        if (PrintFailure failure = AimPrinter(printer, job)) return failure;
        return PaintOnPrinter(printer, 1, [&](QPainter& painter, int) {
            // Fits the image to the paint rectangle keeping its shape, but never larger than its
            // size on a 96 dpi screen. For example, a 200×100 image on a 600 dpi printer with a
            // 4800 px wide page would scale to 4800×2400 and is capped at 1250×625.
            QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
            QSizeF size = image.size();
            size.scale(page.size(), Qt::KeepAspectRatio);
            if (size.width() > image.width() * printer.resolution() / 96.0)
                size = QSizeF(image.size()) * (printer.resolution() / 96.0);
            // Painted at the top left of the page's painting area.
            painter.drawImage(QRectF(QPointF(0, 0), size), image);
        });
    }
    PrintFailure printPages(const PrintJob& job, int pageCount, const PagePainter& paint) override {
        QPrinter printer;
        if (PrintFailure failure = AimPrinter(printer, job)) return failure;
        // Each page's rectangle starts at the painter's origin and has the size of the printable
        // area, in device pixels at the printer's resolution.
        const QRectF page(QPointF(0, 0),
                          printer.pageLayout().paintRectPixels(printer.resolution()).size());
        return PaintOnPrinter(printer, pageCount,
                              [&](QPainter& painter, int i) { paint(painter, i, page); });
    }

    PrintFailure printDocument(const PrintJob& job, const PageSetup& setup, int pageCount,
                               const PagePainter& paint) override {
        // Uses the printer's own resolution rather than the screen's; PrintOnPrinter derives its
        // pixels-per-twip from it.
        QPrinter printer(QPrinter::HighResolution);
        if (PrintFailure failure = AimPrinter(printer, job)) return failure;
        return PrintOnPrinter(printer, setup, pageCount, paint);
    }

  private:
    // Future of the plugin loading started by preparePrinters; it is invalid before loading starts
    // and after a query has waited on it.
    std::future<void> loading_;

    std::optional<QString> run(QFileDialog::AcceptMode mode, const QString& title,
                               const QString& filter, int filterIndex, const QString& fileName) {
        // Shared by open and save, where the mode sets the dialog's accept and file modes; a
        // cancel or an empty selection both give no name.
        QFileDialog dialog(QApplication::activeWindow(), title);
        UseDialogFrame(dialog);
        PrepareFileDialog(dialog, mode == QFileDialog::AcceptSave, filter, filterIndex, fileName);
        if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
            return std::nullopt;
        // Only the first selected file is returned, since both file modes used here let the user
        // pick one.
        return dialog.selectedFiles().first();
    }
};

// The area inside the margins of a paper `paper` twips in size, in device pixels.
QRectF AreaInsideMargins(const QSizeF& paper, const QMarginsF& m, double perTwip) {
    // Example: letter paper of 12240×15840 twips with 1440-twip margins at 96 dpi (perTwip
    // 96/1440) leaves 9360×12960 twips, that is 624×864 pixels.
    return QRectF(0, 0, (paper.width() - m.left() - m.right()) * perTwip,
                  (paper.height() - m.top() - m.bottom()) * perTwip);
}

// Process-wide holder of the current backend, kept as a function-local static so it is built
// before any caller reads it.
std::unique_ptr<PlatformBackend>& backendSlot() {
    static std::unique_ptr<PlatformBackend> slot;
    return slot;
}

// Failure texts shared by the Qt print paths; kRefused also begins each refusal that carries the
// print system's reason.
const char* const kNotInstalled = "The Printer Is Not Installed";
const char* const kRefused = "The Print System Refused The Job";

// Whether the print system takes jobs for `printer` now; its reason when it does not. Asking
// also clears the print system's last answer on this thread, which PrintSystemAnswer reads.
PrintFailure QueueRefusal(const QString& printer) {
    // A name may carry an instance after a slash, as in name/instance; without one the instance is
    // null, which asks for the queue's default instance.
    const QStringList parts = printer.split(QLatin1Char('/'));
    const QByteArray name = parts.value(0).toLocal8Bit();
    const QByteArray instance = parts.value(1).toLocal8Bit();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    // No destination by that name means the printer is gone from the print system.
    if (!dest) return QString::fromLatin1(kNotInstalled);
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const QString message =
        QString::fromUtf8(cupsGetOption("printer-state-message", dest->num_options, dest->options));
    cupsFreeDests(1, dest);
    if (accepting && qstrcmp(accepting, "false") == 0) {
        return QString::fromLatin1(kRefused) + QStringLiteral(" (") +
               (message.isEmpty() ? QStringLiteral("Not Accepting Jobs") : message) + ')';
    }
    // A destination that lacks the accepting option counts as accepting.
    return std::nullopt;
}

// The print system's answer to the job Qt's engine sent from this thread as its painter
// ended: the engine sends it then and does not look at the answer.
PrintFailure PrintSystemAnswer() {
    // IPP status codes up to this one are the successful ones; anything above is a failure,
    // reported with the print system's own text.
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) return std::nullopt;
    return QString::fromLatin1(kRefused) + QStringLiteral(" (") +
           QString::fromUtf8(cupsLastErrorString()) + ')';
}

}  // namespace

// Names the document and, for a named printer, points the QPrinter at it; an empty name keeps Qt's
// default printer and is not a failure.
PrintFailure AimPrinter(QPrinter& printer, const PrintJob& job) {
    printer.setDocName(job.name);
    if (job.printer.isEmpty()) return std::nullopt;
    printer.setPrinterName(job.printer);
    // A name Qt does not know leaves the printer with another output format or another name, so
    // either mismatch reads as not installed.
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName() != job.printer)
        return QString::fromLatin1(kNotInstalled);
    return std::nullopt;
}

PrintFailure PaintOnPrinter(QPrinter& printer, int pageCount,
                            const std::function<void(QPainter&, int page)>& paintPage) {
    // An invalid printer fails before the queue is asked or a painter is started.
    if (!printer.isValid()) return QString::fromLatin1(kNotInstalled);
    // A printer of the print system, not a file.
    const bool queued =
        printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty();
    if (queued) {
        // Asked before begin, so a queue that will not take the job stops it early; the query also
        // resets the last error, so PrintSystemAnswer later reads only this job's answer.
        if (PrintFailure refusal = QueueRefusal(printer.printerName())) return refusal;
    }
    const QString refused = QString::fromLatin1(kRefused);
    QPainter painter;
    // Either a failed begin or a printer already in its error state means no job was started.
    if (!painter.begin(&printer) || printer.printerState() == QPrinter::Error)
        return QStringLiteral("The Print System Could Not Start The Job");
    for (int i = 0; i < pageCount; ++i) {
        // Pages after the first need newPage, and a refused page ends the painter before
        // returning; a page count of zero starts and ends a job with nothing painted.
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return refused;
        }
        paintPage(painter, i);
    }
    // end() sends the job. For a queued printer the print system's answer is then read; output to
    // a file has no such answer.
    if (!painter.end() || printer.printerState() == QPrinter::Error) return refused;
    return queued ? PrintSystemAnswer() : std::nullopt;
}

// Uses the printer the user chose while it is still installed, otherwise the default; an empty
// default leaves the job on Qt's default printer.
PrintJob JobOnTargetPrinter(const QString& name) {
    PlatformBackend& backend = Backend();
    QString printer = PrinterToUse(backend.chosenPrinter, backend.installedPrinters());
    if (printer.isEmpty()) printer = backend.defaultPrinter();
    return {printer, name};
}

// Shows one warning for a failure, naming the printer or the default one, and returns whether
// printing went through.
bool Printed(const PrintJob& job, const PrintFailure& failure) {
    if (!failure) return true;
    const QString printer =
        job.printer.isEmpty() ? QStringLiteral("The Default Printer") : job.printer;
    MsgBox(QStringLiteral("Cannot Print On ") + printer + QStringLiteral(": ") + *failure,
           MsgStyle::OkExclamation, QStringLiteral("Printer Setup"));
    return false;
}

// A chosen printer that has since been removed, or none chosen, gives an empty name, which callers
// replace with the default.
QString PrinterToUse(const QString& chosen, const QStringList& installed) {
    return installed.contains(chosen) ? chosen : QString();
}

// Starts from a fixed leading name and adds each non-blank part, trimmed, joined by " - ". Parts
// {"  Notes ", " "} give the leading name, then " - Notes".
QString PrintJobName(const QStringList& parts) {
    QStringList named{QStringLiteral("Orvalen")};
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty()) named << part.trimmed();
    return named.join(QStringLiteral(" - "));
}

std::unique_ptr<PlatformBackend> MakeQtBackend() { return std::make_unique<QtBackend>(); }

// Creates the Qt backend on first use when none was set.
PlatformBackend& Backend() {
    auto& slot = backendSlot();
    if (!slot) slot = MakeQtBackend();
    return *slot;
}

// Swaps in a backend and hands back the previous one so a caller can restore it; passing null
// makes the next Backend() build a Qt backend.
std::unique_ptr<PlatformBackend> SetBackend(std::unique_ptr<PlatformBackend> backend) {
    auto old = std::move(backendSlot());
    backendSlot() = std::move(backend);
    return old;
}

MsgAnswer MsgBox(const QString& text, MsgStyle style, const QString& title) {
    return Backend().messageBox(text, style, title);
}

// Builds the box for its style, lets `opening` reach it once its buttons are in place, and then
// runs it modally.
MsgAnswer ShowMessageBox(const QString& text, MsgStyle style, const QString& title, QWidget* parent,
                         const std::function<void(QMessageBox&)>& opening) {
    // A plain Ok box has no icon; every other style shows a warning icon.
    QuestionBox box(style == MsgStyle::Ok ? QMessageBox::NoIcon : QMessageBox::Warning, title, text,
                    QMessageBox::NoButton, parent);
    UseDialogFrame(box);
    const auto run = [&] {
        if (opening) opening(box);
        box.exec();
    };
    switch (style) {
        case MsgStyle::Ok:
        case MsgStyle::OkExclamation:
            box.addButton(QMessageBox::Ok);
            run();
            // An Ok box answers Ok however it was closed.
            return MsgAnswer::Ok;
        case MsgStyle::YesNoExclamation:
        case MsgStyle::YesNoCancelExclamation:
            break;
    }
    box.addButton(QMessageBox::Yes);
    box.addButton(QMessageBox::No);
    if (style == MsgStyle::YesNoCancelExclamation) box.addButton(QMessageBox::Cancel);
    // Yes is the default button, so Return answers Yes.
    box.setDefaultButton(QMessageBox::Yes);
    run();
    switch (box.standardButton(box.clickedButton())) {
        case QMessageBox::Yes:
            return MsgAnswer::Yes;
        case QMessageBox::No:
            return MsgAnswer::No;
        default:
            // Cancel, and a box closed with no button clicked (as by Escape or the close box),
            // both give Cancel.
            return MsgAnswer::Cancel;
    }
}

QStringList QtNameFilters(const QString& filter) {
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        QStringList patterns = parts.at(i + 1).split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString& p : patterns) {
            p = p.trimmed();
            if (p == QStringLiteral("*.*")) p = QStringLiteral("*");
        }
        out << QStringLiteral("%1 (%2)").arg(parts.at(i), patterns.join(QLatin1Char(' ')));
    }
    return out;
}

void PrepareFileDialog(QFileDialog& dialog, bool save, const QString& filter, int filterIndex,
                       const QString& fileName) {
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    // The program asks its own question before overwriting.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // An entry reads as its description alone; set before the entries are.
    dialog.setOption(QFileDialog::HideNameFilterDetails, true);
    const QStringList filters = QtNameFilters(filter);
    dialog.setNameFilters(filters);
    // The filter index counts from 1; an index out of range leaves the dialog's first filter
    // selected.
    if (filterIndex >= 1 && filterIndex <= filters.size())
        dialog.selectNameFilter(filters.at(filterIndex - 1));
    if (!fileName.isEmpty()) dialog.selectFile(fileName);
    // A name typed in full and taken with Return leaves its completions' list open, with no
    // window under it: it would keep the keyboard, and with it no window would be active
    // again, shown so or told so to a screen reader. The list goes with the dialog.
    QObject::connect(&dialog, &QDialog::finished, &dialog, [&dialog] {
        for (const QCompleter* completer : dialog.findChildren<QCompleter*>())
            if (completer->popup() && completer->popup()->isVisible()) completer->popup()->hide();
    });
}

// Lays the page out from the set-up, then paints each page with its origin moved to the top-left
// margin and hands the painter the area inside the margins.
PrintFailure PrintOnPrinter(QPrinter& printer, const PageSetup& setup, int pageCount,
                            const PagePainter& paint) {
    // The margins stand on the printer's layout; the painting places them itself, so a
    // printer whose least margins are wider moves nothing.
    printer.setPageLayout(QPageLayout(QPageSize(setup.paper), setup.orientation,
                                      setup.marginsTwips / 20.0, QPageLayout::Point));
    // Full page puts the device origin at the paper's corner, so the margins are placed only by
    // the translation below.
    printer.setFullPage(true);
    // A twip is 1/1440 inch: at 1200 dpi one twip is about 0.833 pixels, and a 1440-twip margin
    // moves the origin 1200 pixels.
    const double perTwip = printer.resolution() / 1440.0;
    // The paper size goes back to twips (20 per point), as the printer's layout gives it after
    // orientation.
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Point).size() * 20.0;
    const QMarginsF& m = setup.marginsTwips;
    const QRectF area = AreaInsideMargins(paper, m, perTwip);
    return PaintOnPrinter(printer, pageCount, [&](QPainter& painter, int i) {
        // Saved and restored so each page starts from the untranslated origin.
        painter.save();
        painter.translate(m.left() * perTwip, m.top() * perTwip);
        paint(painter, i, area);
        painter.restore();
    });
}

bool CommonDialog::ShowOpen() {
    // FileName changes only when the dialog gives a name.
    auto name = Backend().openFileName(DialogTitle, Filter, FilterIndex, FileName);
    if (!name) return false;
    FileName = *name;
    return true;
}

bool CommonDialog::ShowSave() {
    auto name = Backend().saveFileName(DialogTitle, Filter, FilterIndex, FileName);
    if (!name) return false;
    FileName = *name;
    return true;
}

// Offers the installed printers with a current one: the chosen printer while still installed,
// otherwise the default. Only an accepted choice is stored on the backend.
bool CommonDialog::ShowPrinter() {
    PlatformBackend& backend = Backend();
    const QStringList printers = backend.installedPrinters();
    QString current = PrinterToUse(backend.chosenPrinter, printers);
    if (current.isEmpty()) current = backend.defaultPrinter();
    const std::optional<QString> chosen = backend.printerSetup(printers, current);
    if (!chosen) return false;
    backend.chosenPrinter = *chosen;
    return true;
}

// Prints a picture of the window as it is drawn now, names the job by the window's title, and
// warns on failure.
bool PrintWindowImage(QWidget* window) {
    const PrintJob job = JobOnTargetPrinter(PrintJobName({window->windowTitle()}));
    return Printed(job, Backend().printImage(job, window->grab().toImage()));
}

// ---- ScriptedBackend

MsgAnswer ScriptedBackend::messageBox(const QString& text, MsgStyle style, const QString& title) {
    // Records every box, whether it is shown or answered from the script.
    messages.push_back({text, style, title});
    if (!boxUsers.empty()) {
        // A scripted user makes the box real: the user acts on it once the box's event loop runs,
        // and a guard closes it after boxGuardMs and counts it in boxesLeftOpen.
        std::function<void(QMessageBox&)> user = std::move(boxUsers.front());
        boxUsers.pop_front();
        // Both are tied to the box itself, whatever window is up when its wait begins; they
        // end with it.
        const auto opening = [this, user](QMessageBox& box) {
            // The zero-delay timer fires only after exec has started the box's loop.
            QTimer::singleShot(0, &box, [&box, user] { user(box); });
            QTimer::singleShot(boxGuardMs, &box, [this, &box] {
                ++boxesLeftOpen;
                // Rejected closes the box with no button clicked, so a question answers Cancel and
                // an Ok box still answers Ok.
                box.done(QDialog::Rejected);
            });
        };
        return ShowMessageBox(text, style, title, QApplication::activeWindow(), opening);
    }
    const bool question =
        style == MsgStyle::YesNoExclamation || style == MsgStyle::YesNoCancelExclamation;
    // An empty script answers Yes to questions and Ok otherwise.
    if (answers.empty()) return question ? MsgAnswer::Yes : MsgAnswer::Ok;
    MsgAnswer a = answers.front();
    answers.pop_front();
    // A box that asks no question still uses up one scripted answer.
    if (!question) return MsgAnswer::Ok;
    // Any scripted answer other than No or Cancel, such as Ok, reads as Yes.
    return a == MsgAnswer::No || a == MsgAnswer::Cancel ? a : MsgAnswer::Yes;
}

namespace {

// The next scripted answer of a dialog that gives a name; an entry without one is a cancel.
std::optional<QString> TakeNext(std::deque<std::optional<QString>>& answers) {
    // Expects a non-empty queue; the callers check this first.
    const bool named = answers.front().has_value();
    const QString name = answers.front().value_or(QString());
    answers.pop_front();
    if (!named) return std::nullopt;
    return name;
}

}  // namespace

std::optional<QString> ScriptedBackend::nextFileName(const FileRequest& request) {
    fileRequests.push_back(request);
    // With nothing scripted, the dialog counts as cancelled after the request is recorded.
    if (fileNames.empty()) return std::nullopt;
    return TakeNext(fileNames);
}

std::optional<QString> ScriptedBackend::openFileName(const QString& title, const QString& filter,
                                                     int filterIndex, const QString& fileName) {
    return nextFileName({false, title, filter, filterIndex, fileName});
}

std::optional<QString> ScriptedBackend::saveFileName(const QString& title, const QString& filter,
                                                     int filterIndex, const QString& fileName) {
    return nextFileName({true, title, filter, filterIndex, fileName});
}

std::optional<QString> ScriptedBackend::printerSetup(const QStringList& list,
                                                     const QString& current) {
    ++printerSetups;
    setupPrinters = list;
    setupCurrent = current;
    // With nothing scripted, the set-up is accepted with the current printer.
    if (printerChoices.empty()) return current;
    return TakeNext(printerChoices);
}

QString ScriptedBackend::defaultPrinter() {
    // With no default set, the first scripted printer is used, or an empty name if there are none.
    return defaultPrinterName.isEmpty() ? printers.value(0) : defaultPrinterName;
}

PrintFailure ScriptedBackend::take(const PrintJob& job) {
    ++printJobs;
    jobs.push_back(job);
    if (failures.empty()) return std::nullopt;
    const QString cause = failures.front();
    failures.pop_front();
    // An empty cause scripts a success for that job, so a test can fail only a later job.
    if (cause.isEmpty()) return std::nullopt;
    return cause;
}

PrintFailure ScriptedBackend::printImage(const PrintJob& job, const QImage& image) {
    PrintFailure failure = take(job);
    // Only the images of jobs that went through are kept.
    if (!failure) printed.push_back(image);
    return failure;
}

PrintFailure ScriptedBackend::printPages(const PrintJob& job, int pageCount,
                                         const PagePainter& paint) {
    if (PrintFailure failure = take(job)) return failure;
    // A letter page at 96 dots per inch.
    const QRectF page(0, 0, 816, 1056);
    for (int i = 0; i < pageCount; ++i) {
        // Each page is painted on its own white image, in page order.
        QImage image(page.size().toSize(), QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        paint(painter, i, page);
        painter.end();
        printed.push_back(image);
    }
    return std::nullopt;
}

PrintFailure ScriptedBackend::printDocument(const PrintJob& job, const PageSetup& setup,
                                            int pageCount, const PagePainter& paint) {
    if (PrintFailure failure = take(job)) return failure;
    pageSetups.push_back(setup);
    // Each page at 96 dots per inch.
    const double perTwip = 96.0 / 1440.0;
    // Paper size in twips, with orientation applied and no margins.
    const QSizeF paper = QPageLayout(QPageSize(setup.paper), setup.orientation, QMarginsF())
                             .fullRect(QPageLayout::Point)
                             .size() *
                         20.0;
    const QMarginsF& m = setup.marginsTwips;
    const QRectF area = AreaInsideMargins(paper, m, perTwip);
    for (int i = 0; i < pageCount; ++i) {
        // Letter paper of 12240×15840 twips becomes an 816×1056 image.
        QImage image((paper * perTwip).toSize(), QImage::Format_RGB32);
        // 3780 dots per meter is about 96 per inch, which matches the pixel size used above.
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.translate(m.left() * perTwip, m.top() * perTwip);
        paint(painter, i, area);
        painter.end();
        printed.push_back(image);
    }
    // A queued PDF file name also prints the same pages through a real QPrinter, so the file holds
    // what a printer would be sent.
    if (!pdfFiles.empty()) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFiles.front());
        pdfFiles.pop_front();
        // A PDF printer's own default paper, which the set-up must override.
        printer.setPageSize(QPageSize(QPageSize::A4));
        // An empty printer name keeps the PDF output and only names the document.
        AimPrinter(printer, {QString(), job.name});
        PrintOnPrinter(printer, setup, pageCount, paint);
    }
    return std::nullopt;
}

}  // namespace orv
