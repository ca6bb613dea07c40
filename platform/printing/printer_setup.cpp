/*
 * Builds a modal dialog that lists the printers it is handed in a combo box, selects `current` or
 * else the first, and shows four facts of the selected printer. Each change of selection asks the
 * facts function again through showFacts. After exec, the caller reads the selection through
 * chosen, which is the combo box's text. InstalledPrinterFacts is the facts function that reads
 * the state, make and model, location and description from QPrinterInfo.
 */
#include "platform/printing/printer_setup.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QPrinter>
#include <QPrinterInfo>
#include <QVBoxLayout>
#include <algorithm>

#include "platform/window_manager/dialog_frame.h"
#include "platform/windows/controls.h"

namespace orv {

PrinterSetupDialog::PrinterSetupDialog(const QStringList& printers, const QString& current,
                                       FactsOf facts, QWidget* parent)
    : QDialog(parent), facts_(std::move(facts)) {
    setObjectName(QStringLiteral("PrinterSetup"));
    setWindowTitle(QStringLiteral("Print Setup"));
    UseDialogFrame(*this);
    list_ = new QComboBox(this);
    list_->setObjectName(QStringLiteral("CbxPrinter"));
    WheelOnlyWithKeyboard(list_);
    // Named after its caption, before a screen reader first meets it: a list unnamed is read
    // by the printer it shows.
    NameControl(list_, "Name");
    list_->addItems(printers);
    // indexOf gives -1 when `current` is not listed, so max selects the first printer instead.
    // With no printers at all, nothing is selected and chosen gives empty text.
    list_->setCurrentIndex(std::max<qsizetype>(0, printers.indexOf(current)));
    // The fact labels are made selectable by mouse, so their text can be selected and copied.
    auto fact = [this](const char* name) {
        auto* label = new QLabel(this);
        label->setObjectName(QString::fromLatin1(name));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        return label;
    };
    status_ = fact("LblStatus");
    type_ = fact("LblType");
    where_ = fact("LblWhere");
    comment_ = fact("LblComment");

    auto* form = new QFormLayout;
    // A string row gets a label whose buddy is the list, so Alt+N moves focus to it.
    form->addRow(QStringLiteral("&Name:"), list_);
    form->addRow(QStringLiteral("Status:"), status_);
    form->addRow(QStringLiteral("Type:"), type_);
    form->addRow(QStringLiteral("Where:"), where_);
    form->addRow(QStringLiteral("Comment:"), comment_);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    buttons->setObjectName(QStringLiteral("Buttons"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);

    // The signal is connected only once the labels exist: addItems above already changes the
    // index, and showFacts needs the labels. The explicit call that follows fills them for the
    // first selection.
    connect(list_, &QComboBox::currentIndexChanged, this, [this] { showFacts(); });
    showFacts();
}

QString PrinterSetupDialog::chosen() const { return list_->currentText(); }

void PrinterSetupDialog::showFacts() {
    // Without a facts function, every label is blank.
    const PrinterFacts f = facts_ ? facts_(chosen()) : PrinterFacts{};
    status_->setText(f.status);
    type_->setText(f.type);
    where_->setText(f.where);
    comment_->setText(f.comment);
}

PrinterFacts InstalledPrinterFacts(const QString& printer) {
    const QPrinterInfo info = QPrinterInfo::printerInfo(printer);
    // A name the print system does not know, an empty one included, shows only "Not installed".
    if (info.isNull()) return {QStringLiteral("Not installed"), {}, {}, {}};
    QString status;
    switch (info.state()) {
        case QPrinter::Idle:
            status = QStringLiteral("Ready");
            break;
        case QPrinter::Active:
            status = QStringLiteral("Printing");
            break;
        case QPrinter::Aborted:
            status = QStringLiteral("Stopped");
            break;
        case QPrinter::Error:
            status = QStringLiteral("Error");
            break;
    }
    // For example, an idle default printer reads "Ready; default printer".
    if (info.isDefault()) status += QStringLiteral("; default printer");
    return {status, info.makeAndModel(), info.location(), info.description()};
}

}  // namespace orv
