// A project with both rates non-zero and a custom schedule window opened by Calculate, and
// the user's actions on the schedule grid.
#pragma once

#include <QApplication>

#include "analysis/custom/custom_window.h"
#include "inputs/inputs_fixture.h"
#include "support/project_fields.h"

namespace orv::test {

// A column of the first row of `table` as the project file `file` holds it.
inline QVariant StoredInFile(const QString& file, const QString& table, const QString& column) {
    Database db = Database::Open(file, Database::Mode::ReadOnly);
    Recordset row(db, table);
    row.MoveFirst();
    return row.Field(column);
}

class CustomWindowTest : public InputsTest {
  protected:
    void enterProject(const QString& surface) { loadProject(CustomProjectFields(surface)); }
    void calculate() {
        entry().CmdCompute->click();
        Settle();
    }
    void tab() {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        Settle(1);
    }
    // A row laid out by the user: the activity picked (entry k) or typed, then the year and
    // the depth typed, each left with Tab.
    void layRow(CustomScheduleWindow& w, int option, int row, const QVariant& activity,
                const QString& year, const QString& depth = QString()) {
        ComboBox* list = w.Opt(option).Activity[row];
        focus(list);
        if (activity.typeId() == QMetaType::Int)
            pick(list, activity.toInt());
        else
            type(list, activity.toString());
        tab();
        type(w.Opt(option).Year[row], year);
        tab();
        if (!depth.isEmpty()) {
            type(w.Opt(option).Depth[row], depth);
            tab();
        }
    }
    Recordset& stored(CustomScheduleWindow& w) {
        Recordset& r = w.traits().recordset(main());
        r.MoveFirst();
        return r;
    }
    // Every caption, text and visibility of the window.
    QStringList snapshot(CustomScheduleWindow& w) {
        QStringList out;
        for (auto* l : w.findChildren<Label*>())
            out << l->objectName() + "=" + l->Caption() + (l->isHidden() ? " hidden" : "");
        for (auto* t : w.findChildren<TextBox*>())
            out << t->objectName() + "=" + t->Text() + (t->isHidden() ? " hidden" : "");
        for (auto* c : w.findChildren<ComboBox*>())
            out << c->objectName() + "=" + c->Text() + (c->isHidden() ? " hidden" : "");
        return out;
    }
};

}  // namespace orv::test
