// Print Setup chooses the printer that every print command of the run prints on.
#include <gtest/gtest.h>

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
    EXPECT_EQ(printBoth(), Printers("", ""));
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
    EXPECT_EQ(printBoth(), Printers("", ""));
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

}  // namespace
