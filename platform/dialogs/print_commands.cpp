// The print commands' printing through the backend (declared in dialogs.h): the printer they
// print on, and the message that tells of a print that did not start.
#include <QWidget>

#include "platform/dialogs/dialogs.h"

namespace orv {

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

bool PrintWindowImage(QWidget* window) {
    const PrintJob job = JobOnTargetPrinter(PrintJobName({window->windowTitle()}));
    return Printed(job, Backend().printImage(job, window->grab().toImage()));
}

}  // namespace orv
