/*
 * Builds the results chart window and, each time it becomes active, redraws it from a fresh
 * ChartModel. The constructor lays out a bar chart of two bar sets over three categories, with
 * option one in red and option two in green. It also builds a side panel of value labels, legend
 * captions with coloured swatches, captions under the chart, two buttons and the screen-reader
 * order. Form_Activate reads the project recordset, the four results recordsets and the comparison
 * text now shown by the data entry window, then passes the model BuildChartModel makes to Draw.
 * Draw relies on sets_ and valueAxis_, which only the constructor creates.
 */
#include "output/fm_plot_results.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QFrame>
#include <QValueAxis>

#include "inputs/fm_data_entry.h"
#include "platform/accessible/accessible.h"
#include "platform/accessible/accessible_cells.h"
#include "platform/dialogs/dialogs.h"
#include "platform/windows/twips.h"
#include "shell/mdi_main.h"

namespace orv {
namespace {

const QString kArial = QStringLiteral("Arial");
const QColor kGrey(192, 192, 192);
const QColor kLightGrey(224, 224, 224);
const QColor kBlue(0, 0, 255);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 255, 0);

// The chart control, in twips.
constexpr int kChartLeft = 2250, kChartTop = 645, kChartWidth = 7515, kChartHeight = 6030;
// The captions along the chart's bottom edge: the categories stand above their centres.
constexpr int kCaptionLefts[] = {4110, 6045, 7980};
// The caption row sits 6390 twips down, below the chart's top at 645, so it lies inside the
// chart's lower edge.
constexpr int kCaptionTop = 6390, kCaptionWidth = 1290;
// The plot area's top and bottom within the chart, leaving room for the category labels
// above the captions.
constexpr int kPlotTop = 300, kPlotBottom = kCaptionTop - kChartTop - 360;

// A legend swatch: a box with a one-pixel black border, filled with the bar colour of its option
// and placed in twips.
QFrame* swatch(QWidget* parent, const QString& name, const QColor& fill, int l, int t, int w,
               int h) {
    auto* f = new QFrame(parent);
    f->setObjectName(name);
    f->setFrameShape(QFrame::Box);
    f->setLineWidth(1);
    SetColors(f, Qt::black, fill);
    PlaceTwips(f, l, t, w, h);
    return f;
}

}  // namespace

FmPlotResults::FmPlotResults(MDIMain& main) : Form(QStringLiteral("FmPlotResults")), main_(main) {
    SetCaption(QString());
    SetAccessibleCaption(QStringLiteral("Results Chart"));
    SetFixedSizeFrame();
    SetColors(this, Qt::black, kGrey);
    // The form's client area is 11025 by 7560 twips, enough for the side panel, the chart and the
    // buttons below it.
    SetClientSizeTwips(11025, 7560);

    // The chart first, so that the captions along its bottom edge stand over it.
    auto* chart = new QChart;
    // The side panel's labels and swatches serve as the legend, so the chart's own legend stays
    // hidden.
    chart->legend()->hide();
    chart->setMargins(QMargins());
    // A chart of a fixed plot area draws no background of its own: the view draws it.
    chart->setBackgroundVisible(false);
    auto* series = new QBarSeries;
    for (int option = 0; option < 2; ++option) {
        // No series label: the window's own legend names the series.
        auto* set = new QBarSet(QString());
        // Draw marks each empty cell as a selected bar, and this transparent selection colour is
        // what makes such a bar invisible.
        set->setSelectedColor(Qt::transparent);
        // Each set starts with one zero bar per category, because Draw replaces bars by index 0 to
        // 2 and replace needs the index to exist.
        for (int row = 0; row < 3; ++row) set->append(0);
        series->append(set);
        sets_[option] = set;
    }
    chart->addSeries(series);
    // Adding the series gives the sets the theme's colours; ours come after.
    for (int option = 0; option < 2; ++option) {
        // Option one's bars are red and option two's are green, the same colours as Shape1 and
        // Shape2.
        sets_[option]->setColor(option == 0 ? kRed : kGreen);
        sets_[option]->setBorderColor(Qt::black);
    }
    auto* categories = new QBarCategoryAxis;
    categories->append(ChartCategories());
    // Category names are shown in full rather than cut short when they are wider than their band.
    categories->setTruncateLabels(false);
    valueAxis_ = new QValueAxis;
    // Values print with up to ten significant digits and no trailing zeros, so 2500 reads "2500"
    // and 0.5 reads "0.5".
    valueAxis_->setLabelFormat(QStringLiteral("%.10g"));
    QFont axisFont(kArial);
    axisFont.setPointSizeF(8);
    categories->setLabelsFont(axisFont);
    valueAxis_->setLabelsFont(axisFont);
    for (QAbstractAxis* axis :
         {static_cast<QAbstractAxis*>(categories), static_cast<QAbstractAxis*>(valueAxis_)}) {
        axis->setLabelsColor(Qt::black);
        axis->setGridLineColor(kLightGrey);
        axis->setLinePenColor(Qt::black);
    }
    chart->addAxis(categories, Qt::AlignBottom);
    chart->addAxis(valueAxis_, Qt::AlignLeft);
    series->attachAxis(categories);
    series->attachAxis(valueAxis_);
    // Each category stands over its caption along the bottom edge.
    const int step = kCaptionLefts[1] - kCaptionLefts[0];
    const int firstCentre = kCaptionLefts[0] + kCaptionWidth / 2 - kChartLeft;
    const int plotLeft = firstCentre - step / 2;
    chart->setPlotArea(QRectF(TwipsToPixels(plotLeft), TwipsToPixels(kPlotTop),
                              TwipsToPixels(3 * step), TwipsToPixels(kPlotBottom - kPlotTop)));

    // The view takes ownership of the chart and fills the white background that the chart itself
    // does not draw.
    MSChartCosts = new QChartView(chart, this);
    MSChartCosts->setObjectName(QStringLiteral("MSChartCosts"));
    MSChartCosts->setRenderHint(QPainter::Antialiasing);
    MSChartCosts->setFrameShape(QFrame::NoFrame);
    MSChartCosts->setFocusPolicy(Qt::NoFocus);
    MSChartCosts->setBackgroundBrush(Qt::white);
    PlaceTwips(MSChartCosts, kChartLeft, kChartTop, kChartWidth, kChartHeight);
    MSChartCosts->setAccessibleName(
        QStringLiteral("Chart of the Construction Cost, Future Value and Present Worth totals"));

    // Every label is Arial 9 point and aligned top left. The text colour defaults to black; value
    // labels pass blue.
    auto label = [this](const char* name, const char* caption, int l, int t, int w, int h,
                        const QColor& back, const QColor& fore = Qt::black) {
        auto* lbl =
            new Label(this, QString::fromLatin1(name), QString::fromLatin1(caption), l, t, w, h);
        SetFont(lbl, kArial, 9);
        SetColors(lbl, fore, back);
        lbl->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        return lbl;
    };
    Label17 = label("Label17", "Analysis Period", 495, 375, 1290, 270, kGrey);
    // The four blue value labels start empty and Draw fills them from the model.
    LblAnalysisPeriod = label("LblAnalysisPeriod", "", 600, 630, 735, 330, kGrey, kBlue);
    Label1 = label("Label1", "Maintenance ", 480, 990, 1095, 270, kGrey);
    LblMaintenance = label("LblMaintenance", "", 600, 1215, 1095, 330, kGrey, kBlue);
    Label7 = label("Label7", "Inflation Rate", 480, 1575, 1290, 270, kGrey);
    LblInflation = label("LblInflation", "", 600, 1830, 735, 330, kGrey, kBlue);
    Label6 = label("Label6", "Interest Rate", 480, 2130, 1095, 270, kGrey);
    LblInterest = label("LblInterest", "", 600, 2400, 1095, 330, kGrey, kBlue);
    LblAsphalt = label("LblAsphalt", "Hot Mix Asphalt", 480, 2985, 840, 705, kGrey);
    LblAsphalt->setWordWrap(true);
    Shape1 = swatch(this, QStringLiteral("Shape1"), kRed, 1620, 3045, 210, 480);
    LblComparisonOption =
        label("LblComparisonOption", "Comparison Option", 480, 3765, 1035, 1200, kGrey);
    LblComparisonOption->setWordWrap(true);
    Shape2 = swatch(this, QStringLiteral("Shape2"), kGreen, 1635, 3810, 210, 480);
    // LblUnits also starts empty and takes model.units, such as "$ ", in Draw.
    LblUnits = label("LblUnits", "", 9015, 255, 1530, 300, kGrey);
    // The three captions use the same lefts, top and width that the plot area was computed from,
    // which keeps each one under its bar group.
    Label4 = label("Label4", "Present Cost", kCaptionLefts[0], kCaptionTop, kCaptionWidth, 270,
                   kLightGrey);
    Label5 = label("Label5", "Future Cost", kCaptionLefts[1], kCaptionTop, kCaptionWidth, 270,
                   kLightGrey);
    Label8 = label("Label8", "Present Value", kCaptionLefts[2], kCaptionTop, kCaptionWidth, 270,
                   kLightGrey);

    CmdPrint = new Button(this, QStringLiteral("CmdPrint"), QStringLiteral("Print Chart"), 7848,
                          6840, 1272, 312);
    CmdClose = new Button(this, QStringLiteral("CmdClose"), QStringLiteral("Close"), 9312, 6840,
                          1272, 312);
    for (auto* b : {CmdPrint, CmdClose}) SetFont(b, kArial, 8);
    CmdPrint->Click = [this] { CmdPrint_Click(); };
    CmdClose->Click = [this] { CmdClose_Click(); };
    setTabOrder(CmdPrint, CmdClose);
    // Giving focus to the window passes it on to CmdPrint, the first tab stop.
    setFocusProxy(CmdPrint);

    // A screen reader meets the side panel, the chart and its captions, then the buttons;
    // the legend's swatches are no stops.
    AccessibleGrid& order = AccessibleGrid::Of(this);
    // Text labels and the chart are added as headings in reading order. The swatches are not
    // listed.
    for (QWidget* w : std::initializer_list<QWidget*>{
             Label17, LblAnalysisPeriod, Label1, LblMaintenance, Label7, LblInflation, Label6,
             LblInterest, LblAsphalt, LblComparisonOption, LblUnits, MSChartCosts, Label4, Label5,
             Label8})
        order.AddHeading(w);
    for (QWidget* w : {CmdPrint, CmdClose}) order.AddButton(w);
    order.Group();
}

// Rebuilding on every activation means changes made in other windows show here. The record lambda
// holds the project recordset by reference, so each field is read at the moment BuildChartModel
// asks for it.
void FmPlotResults::Form_Activate() {
    Recordset& vorn = main_.rstVORN;
    ChartInputs in;
    in.record = [&vorn](const QString& field) { return vorn.Field(field); };
    in.results = [this](ResultsTable table, const QString& field) {
        Recordset* rst = nullptr;
        // The switch covers all four ResultsTable values, so rst is always set before Field is
        // called.
        switch (table) {
            case ResultsTable::DefaultACAG:
                rst = &main_.rstDefaultACAG;
                break;
            case ResultsTable::DefaultACAC:
                rst = &main_.rstDefaultACAC;
                break;
            case ResultsTable::CustomACAG:
                rst = &main_.rstCustomACAG;
                break;
            case ResultsTable::CustomACAC:
                rst = &main_.rstCustomACAC;
                break;
        }
        return rst->Field(field);
    };
    // This is the comparison as the list displays it now, which may differ from what is stored.
    in.comparisonText = main_.fmDataEntry().CbxSurfaceTwo->Text();

    ChartModel model;
    try {
        // A default ChartModel has empty texts, no caption or table, both legends shown, units "$
        // " and every cell empty.
        model = BuildChartModel(in);
    } catch (const std::exception&) {
        // Stored data that cannot be read shows an empty chart, not the last one drawn.
        model = ChartModel{};
    }
    Draw(model);
}

void FmPlotResults::Draw(const ChartModel& model) {
    // The model is stored before any drawing, so model() returns what this call draws.
    model_ = model;
    LblAnalysisPeriod->SetCaption(model.analysisPeriod);
    LblMaintenance->SetCaption(model.maintenance);
    LblInflation->SetCaption(model.inflation);
    LblInterest->SetCaption(model.interest);
    // With no caption, LblComparisonOption keeps whatever it showed before.
    if (model.comparisonCaption) LblComparisonOption->SetCaption(*model.comparisonCaption);
    LblAsphalt->setVisible(model.optionOneLegend);
    LblComparisonOption->setVisible(model.optionTwoLegend);
    Shape1->setVisible(model.optionOneLegend);
    Shape2->setVisible(model.optionTwoLegend);
    LblUnits->SetCaption(model.units);

    for (int option = 0; option < 2; ++option) {
        QBarSet* set = sets_[option];
        // Clearing all selections first lets a cell that was empty last time draw in colour once
        // it has a value.
        set->deselectAllBars();
        for (int row = 0; row < 3; ++row) {
            const std::optional<double>& v = model.values[row][option];
            // An empty cell becomes a zero-height bar and is selected, which the transparent
            // selection colour hides.
            set->replace(row, v.value_or(0));
            if (!v) set->selectBar(row);
        }
    }
    // The captions are read after they are set above, so the description names option two by the
    // caption the legend actually shows, even a kept one.
    SetAccessibleDescription(
        MSChartCosts,
        ChartDescription(model, {LblAsphalt->Caption(), LblComparisonOption->Caption()}));
    // The range covers zero and every value; applyNiceNumbers may then widen it to round tick
    // steps.
    const AxisRange range = ValueAxisRange(model);
    valueAxis_->setRange(range.min, range.max);
    valueAxis_->applyNiceNumbers();
}

void FmPlotResults::CmdPrint_Click() {
    // Without a usable printer the button does nothing and shows no message.
    if (main_.PrinterOK) PrintWindowImage(this);
}

// The window is only hidden, so the last model and the chart stay in place until the next
// activation.
void FmPlotResults::CmdClose_Click() { Hide(); }

}  // namespace orv
