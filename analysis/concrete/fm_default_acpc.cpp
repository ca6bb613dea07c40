/*
 * Builds the default-design results window for asphalt versus plain PCC pavement on the shared
 * DefaultResultsWindow base. The constructor supplies captions and colours, lays out option two's
 * ten schedule rows and its total line, then seeds placeholder captions. compute reads the VORN
 * record through ConcreteRecordField together with the analysis-period entries, hands both to
 * ComputeDefaultAcpc and passes state_ along. showYearCells applies the year-visibility flags held
 * in state_ to both options' year arrays.
 */
#include "analysis/concrete/fm_default_acpc.h"

#include "analysis/concrete/concrete_record.h"
#include "platform/dialogs/dialogs.h"
#include "shell/mdi_main.h"

namespace orv {

FmDefaultACPC::FmDefaultACPC(MDIMain& main)
    : DefaultResultsWindow(main, QStringLiteral("FmDefaultACPC"), [] {
          Texts t;
          t.caption = QStringLiteral(
              "Default Design Comparitive Analysis - Asphalt Cement Concrete vs Plain Portland "
              "Cement Concrete");
          t.optionTwoHeading = QStringLiteral("PCCP ");
          t.futureHead = QStringLiteral("FUTURE VALUE");
          t.constructionTag = QStringLiteral("Construction Cost");
          t.back = QColor(192, 192, 192);
          t.namesBeside = true;
          t.salvageYearsEmphasised = true;
          return t;
      }()) {
    // Option two: construction, the concrete rows 0 to 9, total.
    const QString joint = QStringLiteral("Joint And Crack Seal");
    const QString grinding = QStringLiteral("Grinding");
    // The tag-name and text lists each hold ten entries, one per row; an empty tag name leaves
    // that row's tag unnamed. The texts repeat joint seal, joint seal, grinding, then end with
    // demolition at row 8 and salvage at row 9.
    scheduleRows(kOptionTwoTop, QStringLiteral("LblOptTwoYear"),
                 QStringLiteral("lblOptTwoPresentCost"), QStringLiteral("LblOptTwoInflatedCost"),
                 QStringLiteral("LblOptTwoPresentValue"),
                 {QStringLiteral("lblJointSealOneTag"), QStringLiteral("lblJointSealTwoTag"),
                  QStringLiteral("lblGrindingTag"), QString(), QString(), QString(), QString(),
                  QString(), QStringLiteral("LblPCCPDemolitionTag"), QString()},
                 {joint, joint, grinding, joint, joint, grinding, joint, joint,
                  QStringLiteral("Demolition/Replacement"), QStringLiteral("Salvage Value")});
    // The total takes row index 11, leaving index 10 empty between it and the salvage row at 9.
    const int total = rowTop(kOptionTwoTop, 11);
    tag(QString(), QStringLiteral("Total Life Cycle Costs"), total, true);
    moneyCell(QStringLiteral("LblTotalOptTwoCost"), 0, total, true);
    moneyCell(QStringLiteral("lblTotalOptTwoInflatedCost"), 1, total, true);
    moneyCell(QStringLiteral("lblTotalOptTwoPresentValue"), 2, total, true);
    // Called last so the layout ends at the total line just placed.
    finishLayout(total);
    // As first loaded: every money cell "$ 0", every year cell a sample year.
    for (Label* l : findChildren<Label*>()) {
        const QString n = l->objectName();
        if (n.contains(QLatin1String("Year_"))) {
            l->SetCaption(QStringLiteral("20"));
        } else if (!n.startsWith(QLatin1String("LblOption")) &&
                   (n.startsWith(QLatin1String("lblOpt")) ||
                    n.startsWith(QLatin1String("LblOpt")) ||
                    n.startsWith(QLatin1String("LblTotal")) ||
                    n.startsWith(QLatin1String("lblTotal")))) {
            l->SetCaption(QStringLiteral("$ 0"));
        }
    }
}

Recordset& FmDefaultACPC::recordset() { return main_.rstDefaultACPC; }

// The value reader passed in is ignored. Inputs come from rstVORN through ConcreteRecordField, so
// missing concrete fields read as their defaults.
DefaultResults FmDefaultACPC::compute(const std::function<QVariant(const QString&)>&,
                                      const QStringList& periodEntries) {
    Recordset& vorn = main_.rstVORN;
    return ComputeDefaultAcpc(
        ReadConcreteDefaultInputs(
            [&vorn](const QString& field) { return ConcreteRecordField(vorn, field); },
            periodEntries),
        state_);
}

void FmDefaultACPC::showYearCells() {
    showYearArray(QStringLiteral("LblOptOneYear"), state_.optOneYearVisible);
    showYearArray(QStringLiteral("LblOptTwoYear"), state_.optTwoYearVisible);
}

// A failed activation is shown as a plain OK box titled "System Status".
void FmDefaultACPC::activationFailed(const QString& what) {
    MsgBox(what, MsgStyle::Ok, QStringLiteral("System Status"));
}

}  // namespace orv
