#include "platform/printing/printing.h"

#include <cups/cups.h>

#include <QPageLayout>
#include <QPainter>
#include <QPrinter>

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

}  // namespace orv
