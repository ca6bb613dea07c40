/*
 * Lays out the parts that the default-schedule results windows share and runs their activation.
 * The constructor builds the column heads, option one's construction line, its ten schedule rows
 * and total, option two's heading and construction line, and the three buttons. Each named cell
 * goes into cells_, so that a computation's captions can find it by name, and into the
 * AccessibleGrid under its column head. The constructor does not call finishLayout, which places
 * the buttons and sizes the window. Form_Activate computes from the project record, writes the
 * captions, and then stores the result row in one transaction.
 */
#include "analysis/default/default_window.h"

#include "inputs/fm_costs.h"
#include "inputs/fm_data_entry.h"
#include "output/fm_plot_results.h"
#include "platform/accessible/accessible_cells.h"
#include "platform/dialogs/dialogs.h"
#include "platform/windows/twips.h"
#include "shell/mdi_main.h"

namespace orv {
namespace {

const QString kFont = QStringLiteral("Arial");
// Blue marks the heads and option names; dark red marks the emphasised salvage and total lines.
const QColor kBlue(0, 0, 192);
const QColor kDarkRed(128, 0, 0);

// Columns in twips: tag, year, cost today, future cost, present worth. The heads of the
// money columns stand right-aligned over their amounts; a column is as wide as its widest
// head, "CONSTRUCTION  COST", needs at its font.
constexpr int kTagLeft = 240, kTagWidth = 2640;
constexpr int kYearLeft = 2940, kYearWidth = 600;
constexpr int kMoneyWidth = 2100, kMoneyGap = 120;
// Each money column starts one width plus one gap after the one before it: 3660, 3660 + 2220 =
// 5880, and 5880 + 2220 = 8100.
constexpr int kMoneyLeft[] = {3660, 3660 + kMoneyWidth + kMoneyGap,
                              3660 + 2 * (kMoneyWidth + kMoneyGap)};
// The client area ends 180 twips past the last money column: 8100 + 2100 + 180 = 10380, and
// shift() is added when the names stand beside their blocks.
constexpr int kClientWidth = kMoneyLeft[2] + kMoneyWidth + 180;
constexpr int kRowHeight = 225;
// An option's name beside its block: at the left margin, wrapped to this width over the
// block's first two lines, with the rows' columns moved right to make room.
constexpr int kNameLeft = 120, kNameWidth = 780, kNameHeight = 480;
// The tags move right so that they start 120 twips past the wrapped name's right edge: 120 + 780 -
// 240 + 120 = 780.
constexpr int kNameShift = kNameLeft + kNameWidth - kTagLeft + 120;

}  // namespace

DefaultResultsWindow::DefaultResultsWindow(MDIMain& main, const QString& name, const Texts& texts)
    : Form(name),
      main_(main),
      back_(texts.back),
      namesBeside_(texts.namesBeside),
      salvageYearsEmphasised_(texts.salvageYearsEmphasised) {
    SetCaption(texts.caption);
    SetFixedSizeFrame();
    SetColors(this, Qt::black, back_);

    // Registered in cells_ like the data cells, so a computation's caption can replace this text.
    LblConstructionType =
        label(QStringLiteral("LblConstructionType"), QStringLiteral("MODERATE MAINTENANCE"), 120,
              120, 2760, true, kBlue, 9);
    cells_.insert(QStringLiteral("LblConstructionType"), LblConstructionType);
    // heads_ must be complete before any cell is built, because moneyCell and yearCell attach each
    // cell to heads_[column + 1] or heads_[0].
    heads_[0] = label(QStringLiteral("LblYearHead"), QStringLiteral("YEAR"), kYearLeft + shift(),
                      120, kYearWidth, true, kBlue, 9);
    const QString heads[] = {QStringLiteral("CONSTRUCTION  COST"), texts.futureHead,
                             QStringLiteral("PRESENT WORTH")};
    const char* const headNames[] = {"LblCostHead", "LblFutureHead", "LblPresentHead"};
    for (int i = 0; i < 3; ++i) {
        // heads_[0] is the year head, so money column i goes in slot i + 1.
        heads_[i + 1] = label(QString::fromLatin1(headNames[i]), heads[i], kMoneyLeft[i] + shift(),
                              120, kMoneyWidth, true, kBlue, 9);
        heads_[i + 1]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    AccessibleGrid& grid = AccessibleGrid::Of(this);
    grid.AddHeading(LblConstructionType);
    for (Label* head : heads_) grid.AddHeading(head);

    // Option one: construction, rows 0 to 9, total.
    heading(QStringLiteral("LblOptionOne"), QStringLiteral("Hot Mix Asphalt"), kOptionOneTop);
    tag(QStringLiteral("LblConstructionTag"), texts.constructionTag, rowTop(kOptionOneTop, 0));
    // The construction line is row 0 of the block and scheduleRows fills rows 1 to 10, which
    // leaves row 11 for the total: 480 + 240 × 12 = 3360, clear of option two at 3720.
    moneyCell(QStringLiteral("lblOptOneConstPresent"), 0, rowTop(kOptionOneTop, 0));
    moneyCell(QStringLiteral("LblOptOneConstInflated"), 1, rowTop(kOptionOneTop, 0));
    moneyCell(QStringLiteral("LblOptOneConstValue"), 2, rowTop(kOptionOneTop, 0));
    scheduleRows(kOptionOneTop, QStringLiteral("LblOptOneYear"),
                 QStringLiteral("lblOptOnePresentCost"), QStringLiteral("LblOptOneInflatedCost"),
                 QStringLiteral("LblOptOnePresentValue"), true);
    const int total = rowTop(kOptionOneTop, 11);
    // With an empty name, tag() leaves this label out of cells_, so no computed caption can change
    // it.
    tag(QString(), QStringLiteral("Total Life Cycle Costs"), total, true);
    moneyCell(QStringLiteral("LblTotalOptOneCost"), 0, total, true);
    moneyCell(QStringLiteral("lblTotalOptOneInflatedCost"), 1, total, true);
    moneyCell(QStringLiteral("lblTotalOptOnePresentValue"), 2, total, true);

    heading(QStringLiteral("LblOptionTwo"), texts.optionTwoHeading, kOptionTwoTop);
    tag(QStringLiteral("lblPCCPConstructionTag"), texts.constructionTag, rowTop(kOptionTwoTop, 0));
    moneyCell(QStringLiteral("lblOptTwoConstPresent"), 0, rowTop(kOptionTwoTop, 0));
    moneyCell(QStringLiteral("LblOptTwoConstInflated"), 1, rowTop(kOptionTwoTop, 0));
    moneyCell(QStringLiteral("LblOptTwoConstValue"), 2, rowTop(kOptionTwoTop, 0));

    CmdPlotGraph = new Button(this, QStringLiteral("CmdPlotGraph"), QStringLiteral("Plot Graph"));
    CmdPrintForm = new Button(this, QStringLiteral("CmdPrintForm"), QStringLiteral("Print Form"));
    CmdClose = new Button(this, QStringLiteral("CmdClose"), QStringLiteral("Close"));
    for (auto* b : {CmdPlotGraph, CmdPrintForm, CmdClose}) {
        SetFont(b, kFont, 8);
        // Buttons stay light grey whatever the window's colour.
        QPalette p = b->palette();
        p.setColor(QPalette::Button, QColor(224, 224, 224));
        b->setPalette(p);
    }
    CmdPlotGraph->Click = [this] { CmdPlotGraph_Click(); };
    CmdPrintForm->Click = [this] { CmdPrintForm_Click(); };
    CmdClose->Click = [this] { CmdClose_Click(); };
    for (auto* b : {CmdPlotGraph, CmdPrintForm, CmdClose}) grid.AddButton(b);
    // The Tab key moves through the buttons in the order Plot, Print, Close.
    setTabOrder(CmdPlotGraph, CmdPrintForm);
    setTabOrder(CmdPrintForm, CmdClose);
    // Focus given to the window goes to Plot Graph.
    setFocusProxy(CmdPlotGraph);
}

Label* DefaultResultsWindow::label(const QString& name, const QString& text, int left, int top,
                                   int width, bool bold, const QColor& color, double points) {
    // A label larger than 8 points gets 30 twips more than the 225-twip row, so a 9-point head is
    // 255 high while a 7.5-point cell stays 225.
    auto* l = new Label(this, name, text, left, top, width, kRowHeight + (points > 8 ? 30 : 0));
    SetFont(l, kFont, points, bold);
    SetColors(l, color, back_);
    return l;
}

int DefaultResultsWindow::shift() const { return namesBeside_ ? kNameShift : 0; }

Label* DefaultResultsWindow::heading(const QString& name, const QString& text, int blockTop) {
    // With names above, the name stands at the block's top, one 240-twip line above row 0.
    if (!namesBeside_) {
        Label* l = label(name, text, kNameLeft, blockTop, kTagWidth, true, kBlue, 9);
        AccessibleGrid::Of(this).AddDesign(l);
        return l;
    }
    Label* l = label(name, text, kNameLeft, rowTop(blockTop, 0), kNameWidth, true, kBlue, 9);
    AccessibleGrid::Of(this).AddDesign(l);
    // label() made this one line high; kNameHeight gives two row pitches so the wrapped name spans
    // the block's first two lines.
    PlaceTwips(l, kNameLeft, rowTop(blockTop, 0), kNameWidth, kNameHeight);
    l->setWordWrap(true);
    l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    return l;
}

Label* DefaultResultsWindow::tag(const QString& name, const QString& text, int top, bool emphasis) {
    Label* l = label(name, text, kTagLeft + shift(), top, kTagWidth, emphasis,
                     emphasis ? kDarkRed : QColor(Qt::black), 7.5);
    // An unnamed tag is still added to the grid as a row, but it cannot be found through Cell().
    if (!name.isEmpty()) cells_.insert(name, l);
    AccessibleGrid::Of(this).AddRow(NamePart(l));
    return l;
}

Label* DefaultResultsWindow::moneyCell(const QString& name, int column, int top, bool emphasis) {
    // column is 0 to 2 and picks both the left edge and the head the cell is announced under.
    Label* l = label(name, QString(), kMoneyLeft[column] + shift(), top, kMoneyWidth, emphasis,
                     emphasis ? kDarkRed : QColor(Qt::black), 7.5);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    cells_.insert(name, l);
    AccessibleGrid::Of(this).AddCell(l, heads_[static_cast<size_t>(column) + 1]);
    return l;
}

Label* DefaultResultsWindow::yearCell(const QString& name, int top, bool emphasis) {
    Label* l = label(name, QString(), kYearLeft + shift(), top, kYearWidth, emphasis,
                     emphasis ? kDarkRed : QColor(Qt::black), 7.5);
    l->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    cells_.insert(name, l);
    AccessibleGrid::Of(this).AddCell(l, heads_[0]);
    return l;
}

void DefaultResultsWindow::scheduleRows(int blockTop, const QString& year, const QString& cost,
                                        const QString& inflated, const QString& value,
                                        bool namedTags) {
    static const char* const kTagNames[] = {"LblFogSealTag",         "LblSlurrySealOneTag",
                                            "LblSlurrySealTwoTag",   "LblOverlayTag",
                                            "LblSlurrySealThreeTag", "LblSlurrySealFourTag",
                                            "LblRotomillTag",        "LblSlurrySealFiveTag",
                                            "LblACCPDemolitionTag",  ""};
    static const char* const kTagTexts[] = {"Fog Seal",
                                            "Slurry Seal",
                                            "Slurry Seal",
                                            "1.5\" Overlay",
                                            "Slurry Seal",
                                            "Slurry Seal",
                                            "1\" Rotomill / 2\" Overlay",
                                            "Slurry Seal",
                                            "Demolition/Replacement",
                                            "Salvage Value"};
    std::array<QString, kScheduleRows> names, texts;
    for (int i = 0; i < kScheduleRows; ++i) {
        // Without namedTags, every tag stays unnamed except the demolition line, which takes the
        // PCCP name below.
        if (namedTags) names[i] = QString::fromLatin1(kTagNames[i]);
        texts[i] = QString::fromLatin1(kTagTexts[i]);
    }
    if (!namedTags) names[8] = QStringLiteral("LblPCCPDemolitionTag");
    scheduleRows(blockTop, year, cost, inflated, value, names, texts);
}

void DefaultResultsWindow::scheduleRows(int blockTop, const QString& year, const QString& cost,
                                        const QString& inflated, const QString& value,
                                        const std::array<QString, kScheduleRows>& tagNames,
                                        const std::array<QString, kScheduleRows>& tagTexts) {
    for (int i = 0; i < kScheduleRows; ++i) {
        const int top = rowTop(blockTop, i + 1);
        // The last of the kScheduleRows rows is the salvage line, which is drawn in emphasis.
        const bool salvage = i == kScheduleRows - 1;
        tag(tagNames[i], tagTexts[i], top, salvage);
        // The cells_ key comes from CellName, such as "LblOptOneYear(3)", while the widget's
        // object name is set separately from ElementName.
        yearCell(CellName(year, i), top, salvage && salvageYearsEmphasised_)
            ->setObjectName(ElementName(year, i));
        moneyCell(CellName(cost, i), 0, top, salvage)->setObjectName(ElementName(cost, i));
        moneyCell(CellName(inflated, i), 1, top, salvage)->setObjectName(ElementName(inflated, i));
        moneyCell(CellName(value, i), 2, top, salvage)->setObjectName(ElementName(value, i));
    }
}

void DefaultResultsWindow::finishLayout(int lastRowTop) {
    // The first button stands 480 twips below the last row's top, and the buttons are spaced 435
    // apart.
    const int top = lastRowTop + 480;
    PlaceTwips(CmdPlotGraph, 120, top, 1335, 375);
    PlaceTwips(CmdPrintForm, 120, top + 435, 1335, 375);
    PlaceTwips(CmdClose, 120, top + 870, 1335, 375);
    // The height ends 120 twips below the last button: 870 + 375 + 120 = 1365.
    SetClientSizeTwips(kClientWidth + shift(), top + 1365);
    // Grouping runs once, after every head, row and cell has been added.
    AccessibleGrid::Of(this).Group();
}

void DefaultResultsWindow::showYearArray(const QString& array,
                                         const std::array<bool, kScheduleRows>& visible) {
    // Each element is looked up by the same CellName key that scheduleRows stored.
    for (int i = 0; i < kScheduleRows; ++i) Cell(CellName(array, i))->setVisible(visible[i]);
}

// QHash::value gives nullptr for a name that was never registered.
Label* DefaultResultsWindow::Cell(const QString& name) const { return cells_.value(name); }

void DefaultResultsWindow::Form_Activate() {
    // The data-entry and cost windows save their entries before the project record is read below.
    main_.fmDataEntry().SaveEntries();
    main_.fmCosts().SaveEntries();

    Recordset& vorn = main_.rstVORN;
    const QStringList periods = main_.fmDataEntry().CbxAnalysisPeriod->Entries();
    // A record the computation cannot read changes nothing: the captions and the row stay.
    DefaultResults results{{}, ResultRow({})};
    try {
        // The computation reads each field of the project record by name through this lambda.
        results = compute([&vorn](const QString& field) { return vorn.Field(field); }, periods);
    } catch (const std::exception& e) {
        activationFailed(QStringLiteral("Reading the project record failed: ") +
                         QString::fromStdString(e.what()));
        // A failed read writes no caption and leaves the stored row untouched.
        return;
    }

    for (const auto& [name, text] : results.captions.Entries()) {
        // A caption whose name has no cell in this window is skipped.
        if (Label* cell = Cell(name)) cell->SetCaption(text);
    }
    showYearCells();

    // The window's row is replaced by a row of zeros, then written in place, all in one
    // transaction: a failing step leaves the row as it was.
    Recordset& rst = recordset();
    try {
        Transaction transaction(main_.dbVORN);
        // The column count is taken before the delete, so the zero row gets exactly as many values
        // as the recordset has fields.
        const int columns = static_cast<int>(rst.FieldNames().size());
        main_.dbVORN.Execute(DeleteRowStatement(table()));
        main_.dbVORN.Execute(ZeroRowStatement(table(), columns));
        // The fresh zero row is the only row, so MoveFirst positions the recordset on it for the
        // edit.
        rst.MoveFirst();
        rst.Edit();
        for (const auto& [column, value] : results.row.Fields()) rst.SetField(column, value);
        rst.Update();
        transaction.Commit();
    } catch (const DbError& e) {
        // Only a DbError is caught here; CancelUpdate drops the pending edit and MoveFirst puts
        // the recordset back on its row.
        rst.CancelUpdate();
        rst.MoveFirst();
        activationFailed(QStringLiteral("Storing the results in ") + table() +
                         QStringLiteral(" failed: ") + e.Message());
    }
}

void DefaultResultsWindow::CmdPlotGraph_Click() { main_.fmPlotResults().Show(); }

void DefaultResultsWindow::CmdPrintForm_Click() {
    // Printing happens only when the main window reports a usable printer; otherwise the click
    // does nothing.
    if (main_.PrinterOK) PrintWindowImage(this);
}

// Close only hides the window, so its cells remain for the next activation.
void DefaultResultsWindow::CmdClose_Click() { Hide(); }

}  // namespace orv
