/*
 * Picks the life cycle cost reports that fit the data entry window's choices and prints each one.
 * ChooseReports turns the custom maintenance check value and the comparison text into report ids.
 * PrintReport reads and checks every chosen row before it prints anything, so a read failure shows
 * a single message and nothing prints. Each row is then rendered to a display list and painted
 * scaled to the printer's page.
 */
#include "output/print_report.h"

#include <QPainter>

#include "inputs/entry_rules.h"
#include "inputs/fm_data_entry.h"
#include "output/report_render.h"
#include "platform/clock/clock.h"
#include "shell/mdi_main.h"

namespace orv {

std::vector<ReportId> ChooseReports(int customValue, const QString& listText,
                                    const QString& userSurface) {
    // Custom maintenance counts only when the check value is exactly 1.
    const bool custom = customValue == 1;
    std::vector<ReportId> reports;
    if (listText == kAggregate && !custom) reports.push_back(ReportId::DefaultACAG);
    if (listText == kAggregate && custom) reports.push_back(ReportId::CustomACAG);
    if (listText == kAsphaltTwo && !custom) reports.push_back(ReportId::DefaultACAC);
    if (listText == kAsphaltTwo && custom) reports.push_back(ReportId::CustomACAC);
    // With custom maintenance, a comparison text equal to the project's own option-two label also
    // adds CustomACAC. A text that matches nothing leaves the list empty, and then nothing prints.
    if (custom && listText == userSurface) reports.push_back(ReportId::CustomACAC);
    return reports;
}

void PrintReport(MDIMain& main) {
    // Without a printer the function returns without any message.
    if (!main.PrinterOK) return;
    struct Job {
        const ReportLayout* layout;
        ReportRow row;
    };
    std::vector<Job> jobs;
    QString jobName;
    // The job name, the list text and every report's row are read inside this try block. Any
    // DbError stops everything before printing starts.
    try {
        // The print queue lists each job by the program, the project and the report.
        jobName = PrintJobName({main.rstVORN.Text(QStringLiteral("ProjectName")),
                                QStringLiteral("Life Cycle Cost Report")});
        FmDataEntry& entry = main.fmDataEntry();
        const QString userSurface = main.rstVORN.Text(QStringLiteral("SurfaceOptionTwoLabel"));
        for (ReportId id : ChooseReports(entry.ChkCustomMaintenance->Value(),
                                         entry.CbxSurfaceTwo->Text(), userSurface)) {
            const ReportLayout& layout = Layout(id);
            ReportRow row = main.DataEnv.Read(main.dbVORN, layout.command);
            const QStringList missing = MissingFields(layout, row);
            // A row that lacks a field the layout needs becomes a DbError, which goes through the
            // same message as a failed read.
            if (!missing.isEmpty()) {
                throw DbError(QStringLiteral("The tables VORN and %1 lack the field %2")
                                  .arg(layout.resultsTable, missing.join(QStringLiteral(", "))));
            }
            jobs.push_back({&layout, std::move(row)});
        }
    } catch (const DbError& e) {
        MsgBox(QStringLiteral(" Cannot Print The Report From ") + main.workFile() +
                   QStringLiteral(": ") + e.Message(),
               MsgStyle::OkExclamation, QStringLiteral("Print Report"));
        return;
    }
    // Every report in this run carries the same print date.
    const QString printDate = LongDateText(Today());
    for (const Job& job : jobs) {
        const DisplayList list = RenderReport(*job.layout, job.row, printDate);
        const PageSetup setup = ReportPageSetup(*job.layout);
        // The page width is taken in points and converted at 20 twips to the point, minus the
        // margins. On Letter, 612 pt is 12240 twips; with margins of 1440 each this gives 9360,
        // and area.width() / 9360 is device pixels per twip.
        const double areaTwips = QPageSize(setup.paper).size(QPageSize::Point).width() * 20.0 -
                                 setup.marginsTwips.left() - setup.marginsTwips.right();
        const PrintJob printJob = JobOnTargetPrinter(jobName);
        const PrintFailure failure = Backend().printDocument(
            printJob, setup, 1, [&](QPainter& painter, int, const QRectF& area) {
                PaintDisplayList(painter, list, area.width() / areaTwips);
            });
        // The first report that fails to print ends the run, and the reports after it are not
        // tried.
        if (!Printed(printJob, failure)) return;
    }
}

}  // namespace orv
