// Printing: the paper and the job a document is printed with, the printer every print command
// prints on, and Qt's printers aimed and painted on, with the print system's answer.
#pragma once

#include <QImage>
#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class QPainter;
class QPrinter;

namespace orv {

// A one-page-at-a-time painter of a printed document.
using PagePainter = std::function<void(QPainter& painter, int page, const QRectF& pageRect)>;

// The paper of a printed document: size, orientation and margins in twips (1/1440 inch).
struct PageSetup {
    QPageSize::PageSizeId paper = QPageSize::Letter;
    QPageLayout::Orientation orientation = QPageLayout::Portrait;
    QMarginsF marginsTwips;
};

// A print job as the backend is handed it: the printer it goes to (empty: the system's
// default, where it has none) and its name in the print queue.
struct PrintJob {
    QString printer;
    QString name;
};

// What a print gives: none once the job is with the print system, else why it could not start.
using PrintFailure = std::optional<QString>;

// The printer to print on: `chosen` while it is among `installed`, else the default (empty).
QString PrinterToUse(const QString& chosen, const QStringList& installed);

// A print job's name as the print queue lists it: the program's name, then each non-empty
// part, trimmed, joined by " - ".
QString PrintJobName(const QStringList& parts);

// Aims `printer` at `job`: its printer when one is named, else the one the printer was made
// with (the system's default), and the job's name. A printer the print system does not know
// fails the job: Qt would keep its default printer for it.
PrintFailure AimPrinter(QPrinter& printer, const PrintJob& job);

// Paints `pageCount` pages on `printer` with `paintPage`; why it failed when the printer is not
// installed, its painter cannot start or the print system refuses the job.
PrintFailure PaintOnPrinter(QPrinter& printer, int pageCount,
                            const std::function<void(QPainter&, int page)>& paintPage);

// Sets `printer` up as `setup` says and prints the pages on it, as PaintOnPrinter does.
PrintFailure PrintOnPrinter(QPrinter& printer, const PageSetup& setup, int pageCount,
                            const PagePainter& paint);

// The area inside the margins `m` of a paper `paper` twips in size, in device pixels at
// `perTwip` pixels a twip.
QRectF AreaInsideMargins(const QSizeF& paper, const QMarginsF& m, double perTwip);

}  // namespace orv
