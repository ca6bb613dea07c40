// Print Setup chooses the printer that every print command of the run prints on.
#include <gtest/gtest.h>

#include <functional>

#include "inputs/fm_costs.h"
#include "support/app_fixture.h"

using namespace orv;
using namespace orv::test;

namespace {

class PrintSetupTest : public AppTest {
  protected:
    void configure(ScriptedBackend& b) override {
        b.printers = {"Office", "Plotter"};
        b.defaultPrinterName = "Office";
    }
    // Prints the unit cost window's picture and the report; the printers they went to.
    std::pair<QString, QString> printBoth() {
        const size_t before = backend().jobs.size();
        menu("MenuEditSetCosts");
        main().fmCosts().CmdPrintForm->click();
        Settle();
        menu("MenuFilePrint");
        EXPECT_EQ(backend().jobs.size(), before + 2);
        if (backend().jobs.size() != before + 2) return {};
        return {backend().jobs[before].printer, backend().jobs[before + 1].printer};
    }
    using Printers = std::pair<QString, QString>;
};

TEST_F(PrintSetupTest, TheChosenPrinterPrintsUntilItGoes) {
    // Before any choice: the default printer, which the dialog opens on.
    EXPECT_EQ(printBoth(), Printers("Office", "Office"));
    backend().printerChoices = {QString("Plotter")};
    menu("MenuFilePrintSetup");
    EXPECT_EQ(backend().setupPrinters, QStringList({"Office", "Plotter"}));
    EXPECT_EQ(backend().setupCurrent, "Office");
    EXPECT_EQ(printBoth(), Printers("Plotter", "Plotter"));

    // The dialog opens on the chosen printer; Cancel keeps it.
    backend().printerChoices = {std::nullopt};
    menu("MenuFilePrintSetup");
    EXPECT_EQ(backend().setupCurrent, "Plotter");
    EXPECT_EQ(printBoth(), Printers("Plotter", "Plotter"));

    // Gone: the default printer prints, and the dialog opens on it.
    backend().printers = {"Office"};
    EXPECT_EQ(printBoth(), Printers("Office", "Office"));
    backend().printerChoices = {std::nullopt};
    menu("MenuFilePrintSetup");
    EXPECT_EQ(backend().setupCurrent, "Office");

    // The choice holds for the rest of the run: back, it prints again.
    backend().printers = {"Office", "Plotter"};
    EXPECT_EQ(printBoth(), Printers("Plotter", "Plotter"));
    EXPECT_EQ(backend().defaultPrinterName, "Office");
    EXPECT_TRUE(backend().messages.empty());
}

// OK on the printer the dialog opened on keeps printing there.
TEST_F(PrintSetupTest, OKOnTheDefaultChoosesIt) {
    menu("MenuFilePrintSetup");
    EXPECT_EQ(backend().printerSetups, 1);
    EXPECT_EQ(printBoth(), Printers("Office", "Office"));
}

// A print the print system will not start is told, naming the printer and the cause, and
// changes nothing else: the choice holds and the next print goes through.
TEST_F(PrintSetupTest, APrintThatCannotStartIsToldAndChangesNothing) {
    backend().printerChoices = {QString("Plotter")};
    menu("MenuFilePrintSetup");
    const struct {
        const char* what;
        std::function<void()> print;
    } cases[] = {
        {"the window's picture", [this] { main().fmCosts().CmdPrintForm->click(); }},
        {"the report", [this] { menu("MenuFilePrint"); }},
    };
    menu("MenuEditSetCosts");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const bool changed = main().bStateChanged;
        backend().messages.clear();
        backend().printed.clear();
        backend().failures = {"Out Of Paper"};
        c.print();
        Settle();
        ASSERT_EQ(backend().messages.size(), 1u);
        EXPECT_EQ(backend().messages[0].text, "Cannot Print On Plotter: Out Of Paper");
        EXPECT_EQ(backend().messages[0].title, "Printer Setup");
        EXPECT_EQ(backend().messages[0].style, MsgStyle::OkExclamation);
        EXPECT_TRUE(backend().printed.empty());
        EXPECT_EQ(backend().chosenPrinter, "Plotter");
        EXPECT_TRUE(main().PrinterOK);
        EXPECT_EQ(main().bStateChanged, changed);
        c.print();
        Settle();
        EXPECT_EQ(backend().messages.size(), 1u) << "the next print went through";
        EXPECT_FALSE(backend().printed.empty());
        EXPECT_EQ(backend().jobs.back().printer, "Plotter");
    }
}

}  // namespace
