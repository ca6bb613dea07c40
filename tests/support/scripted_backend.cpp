/*
 * Stands in for the platform backend in tests by answering message boxes, file dialogs and printer
 * set-up from queues the test fills, and recording each request. A message box with a queued user
 * is shown as a real Qt box; any other box is answered from `answers`. Every print call goes
 * through take, which records the job and pops its scripted failure. Pages are painted into images
 * collected in `printed`, and printDocument also writes a PDF while pdfFiles holds names.
 */
#include "support/scripted_backend.h"

#include <QApplication>
#include <QPainter>
#include <QPrinter>
#include <QTimer>

#include "platform/window_manager/dialog_frame.h"

namespace orv {

MsgAnswer ScriptedBackend::messageBox(const QString& text, MsgStyle style, const QString& title) {
    messages.push_back({text, style, title});
    // Queued users come before scripted answers, so a box shown to a user never consumes an entry
    // of `answers`.
    if (!boxUsers.empty()) {
        std::function<void(QMessageBox&)> user = std::move(boxUsers.front());
        boxUsers.pop_front();
        // Both are tied to the box itself, whatever window is up when its wait begins; they
        // end with it.
        const auto opening = [this, user](QMessageBox& box) {
            // A zero-delay timer fires only once the box's own event loop is running, so the user
            // acts on a box that is already open.
            QTimer::singleShot(0, &box, [&box, user] { user(box); });
            QTimer::singleShot(boxGuardMs, &box, [this, &box] {
                ++boxesLeftOpen;
                box.done(QDialog::Rejected);
            });
        };
        return ShowMessageBox(text, style, title, DialogOwner(), opening);
    }
    const bool question =
        style == MsgStyle::YesNoExclamation || style == MsgStyle::YesNoCancelExclamation;
    // With no answers left, a question box gets Yes and any other box gets Ok.
    if (answers.empty()) return question ? MsgAnswer::Yes : MsgAnswer::Ok;
    MsgAnswer a = answers.front();
    answers.pop_front();
    // A non-question box still uses up an answer. For example, with answers {No}, an information
    // box followed by a question returns Ok and then the default Yes.
    if (!question) return MsgAnswer::Ok;
    // Any answer other than No or Cancel becomes Yes, so a scripted Ok given to a question returns
    // Yes.
    return a == MsgAnswer::No || a == MsgAnswer::Cancel ? a : MsgAnswer::Yes;
}

namespace {

// The next scripted answer of a dialog that gives a name; an entry without one is a cancel.
std::optional<QString> TakeNext(std::deque<std::optional<QString>>& answers) {
    // Callers check that `answers` is not empty before calling this.
    const bool named = answers.front().has_value();
    const QString name = answers.front().value_or(QString());
    answers.pop_front();
    if (!named) return std::nullopt;
    return name;
}

}  // namespace

std::optional<QString> ScriptedBackend::nextFileName(const FileRequest& request) {
    fileRequests.push_back(request);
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
    // An empty queue leaves the dialog's current printer chosen, which is not a cancel.
    if (printerChoices.empty()) return current;
    return TakeNext(printerChoices);
}

QString ScriptedBackend::defaultPrinter() {
    // With no printers and no default name, value(0) returns an empty string.
    return defaultPrinterName.isEmpty() ? printers.value(0) : defaultPrinterName;
}

PrintFailure ScriptedBackend::take(const PrintJob& job) {
    ++printJobs;
    jobs.push_back(job);
    if (failures.empty()) return std::nullopt;
    const QString cause = failures.front();
    failures.pop_front();
    // An empty cause is used up from the queue but counts as a successful print.
    if (cause.isEmpty()) return std::nullopt;
    return cause;
}

PrintFailure ScriptedBackend::printImage(const PrintJob& job, const QImage& image) {
    PrintFailure failure = take(job);
    if (!failure) printed.push_back(image);
    return failure;
}

PrintFailure ScriptedBackend::printPages(const PrintJob& job, int pageCount,
                                         const PagePainter& paint) {
    // A failed job paints no pages and adds nothing to `printed`.
    if (PrintFailure failure = take(job)) return failure;
    // A letter page at 96 dots per inch.
    const QRectF page(0, 0, 816, 1056);
    for (int i = 0; i < pageCount; ++i) {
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
    // One point is 20 twips, so the full paper rect in points times 20 gives twips. For example,
    // Letter is 612×792 pt, which is 12240×15840 twips and 816×1056 pixels.
    const QSizeF paper = QPageLayout(QPageSize(setup.paper), setup.orientation, QMarginsF())
                             .fullRect(QPageLayout::Point)
                             .size() *
                         20.0;
    const QMarginsF& m = setup.marginsTwips;
    const QRectF area = AreaInsideMargins(paper, m, perTwip);
    for (int i = 0; i < pageCount; ++i) {
        QImage image((paper * perTwip).toSize(), QImage::Format_RGB32);
        // 3780 dots per meter is about 96 dots per inch, since 96 / 0.0254 ≈ 3779.5, which matches
        // perTwip.
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        image.fill(Qt::white);
        QPainter painter(&image);
        // The painter's origin is moved to the top-left margin corner, so each page is painted
        // relative to its margins.
        painter.translate(m.left() * perTwip, m.top() * perTwip);
        paint(painter, i, area);
        painter.end();
        printed.push_back(image);
    }
    if (!pdfFiles.empty()) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdfFiles.front());
        pdfFiles.pop_front();
        // A PDF printer's own default paper, which the set-up must override.
        printer.setPageSize(QPageSize(QPageSize::A4));
        AimPrinter(printer, {QString(), job.name});
        PrintOnPrinter(printer, setup, pageCount, paint);
    }
    return std::nullopt;
}

}  // namespace orv
