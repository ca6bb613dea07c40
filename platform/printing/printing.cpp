#include "platform/printing/printing.h"

#include <cups/cups.h>

#include <QApplication>
#include <QDir>
#include <QPageLayout>
#include <QPainter>
#include <QPluginLoader>
#include <QPrinter>
#include <QPrinterInfo>
#include <QWidget>

#include "platform/dialogs/dialogs.h"
#include "platform/dialogs/qt_backend.h"
#include "platform/printing/printer_setup.h"
#include "platform/window_manager/dialog_frame.h"

namespace orv {
namespace {

const char* const kNotInstalled = "The Printer Is Not Installed";
const char* const kRefused = "The Print System Refused The Job";

// The message the print system gives with the state of the queue at `uri`; empty when it
// gives none. The destinations libcups lists do not carry it.
QString StateMessage(const QByteArray& uri) {
    if (uri.isEmpty()) return {};
    ipp_t* request = ippNewRequest(IPP_OP_GET_PRINTER_ATTRIBUTES);
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri.constData());
    ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                 "printer-state-message");
    ipp_t* response = cupsDoRequest(CUPS_HTTP_DEFAULT, request, "/");
    const QString message = QString::fromUtf8(ippGetString(
        ippFindAttribute(response, "printer-state-message", IPP_TAG_TEXT), 0, nullptr));
    ippDelete(response);
    return message.trimmed();
}

// Whether the print system takes jobs for `printer` now; its reason when it does not. Asking
// also clears the print system's last answer on this thread, which PrintSystemAnswer reads.
PrintFailure QueueRefusal(const QString& printer) {
    const QStringList parts = printer.split(QLatin1Char('/'));
    const QByteArray name = parts.value(0).toLocal8Bit();
    const QByteArray instance = parts.value(1).toLocal8Bit();
    cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, name.constData(),
                                         instance.isEmpty() ? nullptr : instance.constData());
    if (!dest) return QString::fromLatin1(kNotInstalled);
    const char* accepting =
        cupsGetOption("printer-is-accepting-jobs", dest->num_options, dest->options);
    const bool refuses = accepting && qstrcmp(accepting, "false") == 0;
    const QByteArray uri = cupsGetOption("printer-uri-supported", dest->num_options, dest->options);
    cupsFreeDests(1, dest);
    if (!refuses) return std::nullopt;
    const QString message = StateMessage(uri);
    return QString::fromLatin1(kRefused) + QStringLiteral(" (") +
           (message.isEmpty() ? QStringLiteral("Not Accepting Jobs") : message) + ')';
}

// The print system's answer to the job Qt's engine sent from this thread as its painter
// ended: the engine sends it then and does not look at the answer.
PrintFailure PrintSystemAnswer() {
    if (cupsLastError() <= IPP_STATUS_OK_EVENTS_COMPLETE) return std::nullopt;
    return QString::fromLatin1(kRefused) + QStringLiteral(" (") +
           QString::fromUtf8(cupsLastErrorString()) + ')';
}

}  // namespace

QRectF AreaInsideMargins(const QSizeF& paper, const QMarginsF& m, double perTwip) {
    return QRectF(0, 0, (paper.width() - m.left() - m.right()) * perTwip,
                  (paper.height() - m.top() - m.bottom()) * perTwip);
}

PrintFailure AimPrinter(QPrinter& printer, const PrintJob& job) {
    printer.setDocName(job.name);
    if (job.printer.isEmpty()) return std::nullopt;
    printer.setPrinterName(job.printer);
    if (printer.outputFormat() != QPrinter::NativeFormat || printer.printerName() != job.printer)
        return QString::fromLatin1(kNotInstalled);
    return std::nullopt;
}

PrintFailure PaintOnPrinter(QPrinter& printer, int pageCount,
                            const std::function<void(QPainter&, int page)>& paintPage) {
    // A printer of the print system, not a file.
    const bool queued =
        printer.outputFormat() == QPrinter::NativeFormat && printer.outputFileName().isEmpty();
    if (queued) {
        if (PrintFailure refusal = QueueRefusal(printer.printerName())) return refusal;
    }
    const QString refused = QString::fromLatin1(kRefused);
    QPainter painter;
    if (!painter.begin(&printer) || printer.printerState() == QPrinter::Error)
        return QStringLiteral("The Print System Could Not Start The Job");
    for (int i = 0; i < pageCount; ++i) {
        if (i > 0 && !printer.newPage()) {
            painter.end();
            return refused;
        }
        paintPage(painter, i);
    }
    if (!painter.end() || printer.printerState() == QPrinter::Error) return refused;
    return queued ? PrintSystemAnswer() : std::nullopt;
}

PrintJob JobOnTargetPrinter(const QString& name) {
    PlatformBackend& backend = Backend();
    QString printer = PrinterToUse(backend.chosenPrinter, backend.installedPrinters());
    if (printer.isEmpty()) printer = backend.defaultPrinter();
    return {printer, name};
}

bool Printed(const PrintJob& job, const PrintFailure& failure) {
    if (!failure) return true;
    const QString printer =
        job.printer.isEmpty() ? QStringLiteral("The Default Printer") : job.printer;
    MsgBox(QStringLiteral("Cannot Print On ") + printer + QStringLiteral(": ") + *failure,
           MsgStyle::OkExclamation, QStringLiteral("Printer Setup"));
    return false;
}

QString PrinterToUse(const QString& chosen, const QStringList& installed) {
    return installed.contains(chosen) ? chosen : QString();
}

QString PrintJobName(const QStringList& parts) {
    QStringList named{QStringLiteral("Orvalen")};
    for (const QString& part : parts)
        if (!part.trimmed().isEmpty()) named << part.trimmed();
    return named.join(QStringLiteral(" - "));
}

PrintFailure PrintOnPrinter(QPrinter& printer, const PageSetup& setup, int pageCount,
                            const PagePainter& paint) {
    // The margins stand on the printer's layout; the painting places them itself, so a
    // printer whose least margins are wider moves nothing.
    printer.setPageLayout(QPageLayout(QPageSize(setup.paper), setup.orientation,
                                      setup.marginsTwips / 20.0, QPageLayout::Point));
    printer.setFullPage(true);
    const double perTwip = printer.resolution() / 1440.0;
    const QSizeF paper = printer.pageLayout().fullRect(QPageLayout::Point).size() * 20.0;
    const QMarginsF& m = setup.marginsTwips;
    const QRectF area = AreaInsideMargins(paper, m, perTwip);
    return PaintOnPrinter(printer, pageCount, [&](QPainter& painter, int i) {
        painter.save();
        painter.translate(m.left() * perTwip, m.top() * perTwip);
        paint(painter, i, area);
        painter.restore();
    });
}

bool PrintWindowImage(QWidget* window) {
    const PrintJob job = JobOnTargetPrinter(PrintJobName({window->windowTitle()}));
    return Printed(job, Backend().printImage(job, window->grab().toImage()));
}

// ---- Qt's printers

std::optional<QString> QtBackend::printerSetup(const QStringList& printers,
                                               const QString& current) {
    PrinterSetupDialog dialog(printers, current, InstalledPrinterFacts, DialogOwner());
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.chosen();
}

QStringList QtBackend::installedPrinters() {
    if (loading_.valid()) loading_.get();
    return QPrinterInfo::availablePrinterNames();
}

QString QtBackend::defaultPrinter() {
    if (loading_.valid()) loading_.get();
    return QPrinterInfo::defaultPrinterName();
}

void QtBackend::preparePrinters() {
    if (loading_.valid()) return;
    QStringList files;
    for (const QString& folder : QCoreApplication::libraryPaths()) {
        const QDir plugins(folder + QStringLiteral("/printsupport"));
        for (const QFileInfo& file : plugins.entryInfoList(QDir::Files))
            files << file.absoluteFilePath();
    }
    loading_ = std::async(std::launch::async, [files] {
        for (const QString& file : files) QPluginLoader(file).load();
    });
}

PrintFailure QtBackend::printImage(const PrintJob& job, const QImage& image) {
    QPrinter printer;
    if (PrintFailure failure = AimPrinter(printer, job)) return failure;
    return PaintOnPrinter(printer, 1, [&](QPainter& painter, int) {
        QRectF page = printer.pageLayout().paintRectPixels(printer.resolution());
        QSizeF size = image.size();
        size.scale(page.size(), Qt::KeepAspectRatio);
        if (size.width() > image.width() * printer.resolution() / 96.0)
            size = QSizeF(image.size()) * (printer.resolution() / 96.0);
        painter.drawImage(QRectF(QPointF(0, 0), size), image);
    });
}

PrintFailure QtBackend::printPages(const PrintJob& job, int pageCount, const PagePainter& paint) {
    QPrinter printer;
    if (PrintFailure failure = AimPrinter(printer, job)) return failure;
    const QRectF page(QPointF(0, 0),
                      printer.pageLayout().paintRectPixels(printer.resolution()).size());
    return PaintOnPrinter(printer, pageCount,
                          [&](QPainter& painter, int i) { paint(painter, i, page); });
}

PrintFailure QtBackend::printDocument(const PrintJob& job, const PageSetup& setup, int pageCount,
                                      const PagePainter& paint) {
    QPrinter printer(QPrinter::HighResolution);
    if (PrintFailure failure = AimPrinter(printer, job)) return failure;
    return PrintOnPrinter(printer, setup, pageCount, paint);
}

// ---- ScriptedBackend

PrintFailure ScriptedBackend::take(const PrintJob& job) {
    ++printJobs;
    jobs.push_back(job);
    if (failures.empty()) return std::nullopt;
    const QString cause = failures.front();
    failures.pop_front();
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
    const QSizeF paper = QPageLayout(QPageSize(setup.paper), setup.orientation, QMarginsF())
                             .fullRect(QPageLayout::Point)
                             .size() *
                         20.0;
    const QMarginsF& m = setup.marginsTwips;
    const QRectF area = AreaInsideMargins(paper, m, perTwip);
    for (int i = 0; i < pageCount; ++i) {
        QImage image((paper * perTwip).toSize(), QImage::Format_RGB32);
        image.setDotsPerMeterX(3780);
        image.setDotsPerMeterY(3780);
        image.fill(Qt::white);
        QPainter painter(&image);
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
