// The printer set-up dialog: the installed printers to choose from, and OK and Cancel.
#include "platform/printer_setup.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>

#include "support/printers.h"

using namespace orv;

namespace {

// Facts that tell printers apart: the status repeats the name and the place counts its characters,
// so "Plotter" gives "Plotter is ready" and "Room 7", and "Office" gives "Room 6".
PrinterFacts Facts(const QString& printer) {
    return {printer + " is ready", "Laser", "Room " + QString::number(printer.size()), ""};
}

// Text of the dialog's label with this object name, which must be one of the dialog's labels.
QString Fact(const QDialog& d, const char* name) {
    return d.findChild<QLabel*>(QString::fromLatin1(name))->text();
}

TEST(PrinterSetupDialog, ListsThePrintersWithTheCurrentOneSelected) {
    PrinterSetupDialog dialog({"Office", "Plotter"}, "Plotter", Facts);
    auto* list = dialog.findChild<QComboBox*>("CbxPrinter");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->count(), 2);
    EXPECT_EQ(list->itemText(0), "Office");
    EXPECT_EQ(dialog.chosen(), "Plotter");
    EXPECT_EQ(Fact(dialog, "LblStatus"), "Plotter is ready");
    EXPECT_EQ(Fact(dialog, "LblWhere"), "Room 7");

    // Another selection is the choice, and its facts show.
    list->setCurrentIndex(0);
    EXPECT_EQ(dialog.chosen(), "Office");
    EXPECT_EQ(Fact(dialog, "LblStatus"), "Office is ready");
    EXPECT_EQ(Fact(dialog, "LblWhere"), "Room 6");
}

TEST(PrinterSetupDialog, AScreenReaderHearsTheListByItsCaptionAndThePrinterAsItsValue) {
    PrinterSetupDialog dialog({"Office", "Plotter"}, "Plotter", Facts);
    auto* list = dialog.findChild<QComboBox*>("CbxPrinter");
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::ComboBox);
    // The accessible name is the list's caption, not a printer; the printer is read as the value,
    // which follows the selection.
    EXPECT_EQ(a->text(QAccessible::Name), "Name");
    EXPECT_EQ(a->text(QAccessible::Value), "Plotter");
    EXPECT_FALSE(a->state().editable);
    list->setCurrentIndex(0);
    EXPECT_EQ(a->text(QAccessible::Value), "Office");
}

TEST(PrinterSetupDialog, OffersOKAndCancelAndNothingThatPrints) {
    PrinterSetupDialog dialog({"Office"}, "Office", Facts);
    QStringList roles;
    // Ampersands are taken out so a mnemonic marker does not count, and the sort makes the order
    // the buttons are found in irrelevant; exactly two buttons are expected.
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        roles << b->text().remove('&');
    roles.sort();
    EXPECT_EQ(roles, QStringList({"Cancel", "OK"}));
}

TEST(PrinterSetupDialog, AFormerChoiceNoLongerInstalledSelectsTheFirst) {
    // "Gone" is not among the installed printers, so the dialog falls back to the first entry.
    PrinterSetupDialog dialog({"Office", "Plotter"}, "Gone", Facts);
    EXPECT_EQ(dialog.chosen(), "Office");
}

}  // namespace
