// The printer set-up dialog: the installed printers, the current one selected, what the
// print system says of the one selected, and OK and Cancel.
#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <functional>

class QComboBox;
class QLabel;

namespace orv {

// What the print system says of a printer, one line a fact; empty facts are left out.
struct PrinterFacts {
    QString status, type, where, comment;
};

class PrinterSetupDialog : public QDialog {
    Q_OBJECT
  public:
    using FactsOf = std::function<PrinterFacts(const QString& printer)>;
    PrinterSetupDialog(const QStringList& printers, const QString& current, FactsOf facts,
                       QWidget* parent = nullptr);

    // The printer selected.
    QString chosen() const;

  private:
    void showFacts();
    QComboBox* list_;
    QLabel* status_;
    QLabel* type_;
    QLabel* where_;
    QLabel* comment_;
    FactsOf facts_;
};

// The facts of an installed printer, from the print system.
PrinterFacts InstalledPrinterFacts(const QString& printer);

}  // namespace orv
