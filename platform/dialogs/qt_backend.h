// Qt's own dialogs and printers as the application's backend: its message boxes and file
// dialogs (dialogs.cpp), its printer set-up dialog and printing (qt_backend.cpp).
#pragma once

#include <QFileDialog>
#include <future>

#include "platform/dialogs/dialogs.h"

namespace orv {

class QtBackend : public PlatformBackend {
  public:
    MsgAnswer messageBox(const QString& text, MsgStyle style, const QString& title) override;
    std::optional<QString> openFileName(const QString& title, const QString& filter,
                                        int filterIndex, const QString& fileName) override;
    std::optional<QString> saveFileName(const QString& title, const QString& filter,
                                        int filterIndex, const QString& fileName) override;
    std::optional<QString> printerSetup(const QStringList& printers,
                                        const QString& current) override;
    QStringList installedPrinters() override;
    QString defaultPrinter() override;
    // Loading the print system's plugins and the libraries they need is the slow part of
    // the first printer query: a worker thread loads them meanwhile. Only the loading is
    // done there; the plugins are made and used on this thread.
    void preparePrinters() override;
    PrintFailure printImage(const PrintJob& job, const QImage& image) override;
    PrintFailure printPages(const PrintJob& job, int pageCount, const PagePainter& paint) override;
    PrintFailure printDocument(const PrintJob& job, const PageSetup& setup, int pageCount,
                               const PagePainter& paint) override;

  private:
    std::future<void> loading_;

    std::optional<QString> run(QFileDialog::AcceptMode mode, const QString& title,
                               const QString& filter, int filterIndex, const QString& fileName);
};

}  // namespace orv
