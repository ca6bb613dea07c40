// The printer set-up dialog: the installed printers to choose from, and OK and Cancel.
#include "platform/printing/printer_setup.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <functional>

#include "support/printers.h"

using namespace orv;

namespace {

// The same facts as in the other set-up test: "Office" shows "Room 6" and "Plotter" "Room 7", so a
// label tells whose facts are shown.
PrinterFacts Facts(const QString& printer) {
    return {printer + " is ready", "Laser", "Room " + QString::number(printer.size()), ""};
}

// Text of the label with this object name, which must exist in the dialog.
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

TEST(PrinterSetupDialog, OffersOKAndCancelAndNothingThatPrints) {
    PrinterSetupDialog dialog({"Office"}, "Office", Facts);
    QStringList roles;
    for (QAbstractButton* b : dialog.findChildren<QAbstractButton*>())
        roles << b->text().remove('&');
    roles.sort();
    EXPECT_EQ(roles, QStringList({"Cancel", "OK"}));
}

// OK accepts the printer selected, Cancel and Escape reject the dialog.
TEST(PrinterSetupDialog, OKAcceptsAndCancelRejects) {
    // Each case gives a name for the trace, what the user does to the open dialog, and the result
    // code it must leave.
    const struct {
        const char* what;
        std::function<void(PrinterSetupDialog&)> act;
        int result;
    } cases[] = {
        {"OK",
         [](PrinterSetupDialog& d) {
             d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok)->click();
         },
         QDialog::Accepted},
        {"Cancel",
         [](PrinterSetupDialog& d) {
             d.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Cancel)->click();
         },
         QDialog::Rejected},
        {"Escape", [](PrinterSetupDialog& d) { QTest::keyClick(&d, Qt::Key_Escape); },
         QDialog::Rejected},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        PrinterSetupDialog dialog({"Office", "Plotter"}, "Office", Facts);
        // The selection moves to "Plotter" before the dialog opens, and chosen() must still be
        // "Plotter" after Cancel or Escape: rejecting does not put back the printer the dialog
        // began with.
        dialog.findChild<QComboBox*>("CbxPrinter")->setCurrentIndex(1);
        // open() shows the dialog without blocking, so the case's action runs right after it in
        // this loop; a blocking exec would wait for a user.
        dialog.open();
        c.act(dialog);
        EXPECT_FALSE(dialog.isVisible());
        EXPECT_EQ(dialog.result(), c.result);
        EXPECT_EQ(dialog.chosen(), "Plotter");
    }
}

// A screen reader finds the list by its caption, reads the printer selected as its value and
// its text, finds the printers among its children, and can open it.
TEST(PrinterSetupDialog, TheListIsReadAndOpenedByAScreenReader) {
    PrinterSetupDialog dialog({"Office", "Plotter"}, "Plotter", Facts);
    dialog.show();
    auto* list = dialog.findChild<QComboBox*>("CbxPrinter");
    list->setFocus();
    // Lets queued events run so the focus change reaches the list before its accessible state is
    // read.
    QTest::qWait(1);
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(list);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->role(), QAccessible::ComboBox);
    EXPECT_EQ(a->text(QAccessible::Name), "Name");
    EXPECT_EQ(a->text(QAccessible::Value), "Plotter");
    const QAccessible::State state = a->state();
    EXPECT_TRUE(state.focusable);
    EXPECT_TRUE(state.focused);
    EXPECT_FALSE(state.editable) << "the list takes no typing";
    QAccessibleActionInterface* actions = a->actionInterface();
    ASSERT_NE(actions, nullptr);
    EXPECT_TRUE(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()))
        << actions->actionNames().join(' ').toStdString();
    // Opening through the screen reader's action must show the popup view; it is hidden again so
    // the later checks run with the list closed.
    actions->doAction(QAccessibleActionInterface::showMenuAction());
    EXPECT_TRUE(list->view()->isVisible()) << "the list did not open";
    list->hidePopup();
    // The printer shown is its text too, which a screen reader reads where a list takes no
    // typing; the entries are the open list's.
    QAccessibleTextInterface* text = a->textInterface();
    ASSERT_NE(text, nullptr) << "no text to read the printer from";
    EXPECT_EQ(text->text(0, text->characterCount()), "Plotter");
    int start = -1, end = -1;
    // The list's text is one line, so the line piece at offset 0 is the whole printer name.
    EXPECT_EQ(text->textAtOffset(0, QAccessible::LineBoundary, &start, &end), "Plotter");
    const QRect shown(list->mapToGlobal(QPoint()), list->size());
    EXPECT_TRUE(shown.contains(text->characterRect(0))) << "the text is read where it stands";
    // Round trip: the centre of character 3's rectangle maps back to offset 3.
    EXPECT_EQ(text->offsetAtPoint(text->characterRect(3).center()), 3);
    ASSERT_GE(a->childCount(), 1);
    // The first accessible child is the entries' list, whose children are the printers in list
    // order; its parent must be the combo box's interface again.
    QAccessibleInterface* entries = a->child(0);
    EXPECT_EQ(entries->role(), QAccessible::List);
    QStringList read;
    for (int i = 0; i < entries->childCount(); ++i)
        read << entries->child(i)->text(QAccessible::Name);
    EXPECT_EQ(read, QStringList({"Office", "Plotter"}));
    EXPECT_EQ(a->indexOfChild(entries), 0);
    EXPECT_EQ(entries->parent(), a);
    // The value and the text follow the selection.
    list->setCurrentIndex(0);
    // After the selection changes, the value and the text both report the new printer, read
    // through the interfaces fetched earlier.
    EXPECT_EQ(a->text(QAccessible::Value), "Office");
    EXPECT_EQ(text->text(0, text->characterCount()), "Office");
}

TEST(PrinterSetupDialog, AFormerChoiceNoLongerInstalledSelectsTheFirst) {
    // "Gone" is not installed, so the first printer, "Office", is chosen.
    PrinterSetupDialog dialog({"Office", "Plotter"}, "Gone", Facts);
    EXPECT_EQ(dialog.chosen(), "Office");
}

}  // namespace
