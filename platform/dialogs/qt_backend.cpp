// Qt's printers as the backend's: the printer set-up dialog, the installed printers, and
// printing on Qt's printers. Its message boxes and file dialogs are in dialogs.cpp.
#include "platform/dialogs/qt_backend.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QPainter>
#include <QPluginLoader>
#include <QPrinter>
#include <QPrinterInfo>

#include "platform/printing/printer_setup.h"
#include "platform/window_manager/dialog_frame.h"

namespace orv {

// Runs the printer set-up dialog over DialogOwner(), with InstalledPrinterFacts describing the
// selected printer. An accepted dialog gives the combo box's current text. With an empty
// `printers` list, that text is empty.
std::optional<QString> QtBackend::printerSetup(const QStringList& printers,
                                               const QString& current) {
    PrinterSetupDialog dialog(printers, current, InstalledPrinterFacts, DialogOwner());
    // Cancel, Escape and closing the dialog all return something other than Accepted, so each
    // gives none.
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    return dialog.chosen();
}

QStringList QtBackend::installedPrinters() {
    // Waits for the worker started by preparePrinters before Qt asks the print system on this
    // thread. get() leaves the future invalid, so only the first query after preparePrinters
    // waits.
    if (loading_.valid()) loading_.get();
    return QPrinterInfo::availablePrinterNames();
}

QString QtBackend::defaultPrinter() {
    if (loading_.valid()) loading_.get();
    return QPrinterInfo::defaultPrinterName();
}

// A valid future means a load is already under way and not yet collected, so a second call starts
// no second worker.
void QtBackend::preparePrinters() {
    if (loading_.valid()) return;
    QStringList files;
    // Collects the files of each library path's printsupport folder on this thread. The lambda
    // then gets the list by value.
    for (const QString& folder : QCoreApplication::libraryPaths()) {
        const QDir plugins(folder + QStringLiteral("/printsupport"));
        for (const QFileInfo& file : plugins.entryInfoList(QDir::Files))
            files << file.absoluteFilePath();
    }
    // std::launch::async runs the load on a new thread. A future from std::async waits in its
    // destructor, so destroying the backend waits for the load.
    loading_ = std::async(std::launch::async, [files] {
        for (const QString& file : files) QPluginLoader(file).load();
    });
}

// Fits the image to the printable area, keeping its aspect ratio, but never above its size at 96
// pixels an inch. For example, a 300x200 image on a 600 dpi printer would fit to 4800x3200, but is
// capped at 300*6.25 = 1875x1250. It is drawn from the area's top left.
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
    // Each page is handed the printable area's size from the origin, in device pixels at the
    // printer's resolution.
    const QRectF page(QPointF(0, 0),
                      printer.pageLayout().paintRectPixels(printer.resolution()).size());
    return PaintOnPrinter(printer, pageCount,
                          [&](QPainter& painter, int i) { paint(painter, i, page); });
}

PrintFailure QtBackend::printDocument(const PrintJob& job, const PageSetup& setup, int pageCount,
                                      const PagePainter& paint) {
    // A document is printed at the printer's high resolution. PrintOnPrinter then sets its paper
    // and margins.
    QPrinter printer(QPrinter::HighResolution);
    if (PrintFailure failure = AimPrinter(printer, job)) return failure;
    return PrintOnPrinter(printer, setup, pageCount, paint);
}

}  // namespace orv
