// The platform backend the tests and benchmarks install in place of Qt's dialogs and
// printers: its answers are scripted and its output is captured.
#pragma once

#include <QImage>
#include <QMessageBox>
#include <QString>
#include <QStringList>
#include <deque>
#include <functional>
#include <optional>
#include <vector>

#include "platform/dialogs/dialogs.h"

namespace orv {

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
