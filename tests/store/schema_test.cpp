// The seven tables and the rows of a new project.
#include "store/schema.h"

#include <gtest/gtest.h>

#include <QSet>

#include "common/format.h"
#include "platform/database/database.h"
#include "store/project_store.h"
#include "support/temp_folder.h"

namespace orv {
namespace {

using schema::Kind;
using schema::TableDef;

// Counts the columns of one kind: each comparison adds 1 when the kind matches and 0 when it does
// not.
int CountKind(const TableDef& t, Kind kind) {
    int n = 0;
    for (const schema::Column& c : t.columns) n += c.kind == kind;
    return n;
}

// Checks every project table against a fixed shape: its name, its column count, its count of text
// columns, a new-project row as wide as the table, and no column name used twice.
TEST(SchemaTest, TablesHaveTheirColumnCountsKindsAndRows) {
    struct Shape {
        QString table;
        int columns;
        int texts;
    };
    // The custom tables add up as follows: 126 named columns plus 18 spare ones (9 words for each
    // of 2 options) make 144. Their 18 text columns are the 18 activity rows.
    const std::vector<Shape> shapes = {
        {"VORN", 70, 16},        {"DefaultACAG", 64, 0},  {"DefaultACAC", 92, 0},
        {"DefaultACPC", 92, 0},  {"CustomACAG", 144, 18}, {"CustomACAC", 144, 18},
        {"CustomACPC", 144, 18},
    };
    // Checks the count first, so that indexing by i below stays in range of both lists.
    ASSERT_EQ(schema::ProjectTables().size(), shapes.size());
    for (size_t i = 0; i < shapes.size(); ++i) {
        const TableDef& t = schema::ProjectTables()[i];
        SCOPED_TRACE(t.name.toStdString());
        // The entry order here follows the order in which the tables are written.
        EXPECT_EQ(t.name, shapes[i].table);  // the order a new project writes them
        EXPECT_EQ(int(t.columns.size()), shapes[i].columns);
        // The new-project row must hold one value for each column, or its INSERT would not match
        // the table's width.
        EXPECT_EQ(t.newProjectRow.size(), qsizetype(t.columns.size()));
        EXPECT_EQ(CountKind(t, Kind::Text), shapes[i].texts);
        QSet<QString> names;
        // Names are lowercased, so two names that differ only in case still count as a duplicate.
        for (const schema::Column& c : t.columns) names.insert(c.name.toLower());
        EXPECT_EQ(names.size(), qsizetype(t.columns.size())) << "duplicate column name";
    }
}

// The names that the windows read and write, built by their naming rules.
TEST(SchemaTest, CustomTablesCarryTheNamedColumnsInSaveOrder) {
    // The row words, in the order the schedule rows are saved.
    const QStringList words = {"Zero", "One", "Two",   "Three", "Four",
                               "Five", "Six", "Seven", "Eight"};
    QStringList named;
    // Builds the expected names in save order for each option. First come three construction
    // columns. Each word then adds its activity column followed by year, depth, cost, inflated and
    // value. Salvage and total come last.
    for (const QString opt : {"OptOne", "OptTwo"}) {
        named << opt + "ConstCost" << opt + "ConstInflated" << opt + "ConstValue";
        for (const QString& w : words) {
            for (const QString kind : {"", "Year", "Depth", "Cost", "Inflated", "Value"}) {
                named << opt + w + kind;
            }
        }
        for (const QString item : {"Salvage", "Total"}) {
            named << opt + item + "Cost" << opt + item + "Inflated" << opt + item + "Value";
        }
    }
    // Each option has 3 + 9×6 + 2×3 = 63 names, and the 2 options give 126.
    ASSERT_EQ(named.size(), 126);
    for (const QString table : {"CustomACAG", "CustomACAC", "CustomACPC"}) {
        QStringList order = schema::Table(table).ColumnNames();
        // Spare columns are dropped, so only the 126 named columns are compared, and in their
        // order.
        order.removeIf([](const QString& n) { return n.endsWith("Spare"); });
        EXPECT_EQ(order, named) << table.toStdString();
    }
}

// Spot-checks one name from each group that the default windows write. A missing name makes Find
// return nullptr.
TEST(SchemaTest, DefaultTablesCarryTheNamesTheirWindowsWrite) {
    const TableDef acag = schema::Table("DefaultACAG");
    for (const QString n :
         {"OptOneConstPresentValue", "OptOneSlurryFiveInflated", "OptOneSalvageValue",
          "OptTwoBladeGravelInterval", "OptTwoBladeCostPresent", "OptTwoBladeGravelCostInflated",
          "OptTwoSalvageYear", "OptTwoTotalValue"}) {
        EXPECT_NE(acag.Find(n), nullptr) << n.toStdString();
    }
    // ACAG has no fog seal row in its second option, so this name must be absent.
    EXPECT_EQ(acag.Find("OptTwoFogSealYear"), nullptr);
    EXPECT_NE(schema::Table("DefaultACAC").Find("OptTwoRotomillValue"), nullptr);
    const TableDef acpc = schema::Table("DefaultACPC");
    for (const QString n : {"OptTwoJointSixValue", "OptTwoGrindingTwoYear",
                            "OptTwoDemolitionInflated", "OptOneOverlayCost"}) {
        EXPECT_NE(acpc.Find(n), nullptr) << n.toStdString();
    }
}

// Gives each test a database in a temporary folder, holding the project tables filled as for a new
// project.
class NewProjectTest : public test::TempFolderTest {
  protected:
    void SetUp() override {
        db_ = Database::Create(path("p.mdb"));
        // The tables must exist before the reset can fill them.
        schema::CreateProjectTables(db_);
        // After the reset, each table holds the single row that a new project starts with.
        ResetProjectTables(db_);
    }
    Database db_;
};

// Reads the one VORN row and checks its texts, its salvage entries, its date and its unit costs
// against the new-project row.
TEST_F(NewProjectTest, ProjectRecordHoldsTheNewProjectValues) {
    Recordset vorn(db_, "VORN");
    EXPECT_EQ(vorn.Text("ProjectName"), "New Project");
    EXPECT_EQ(vorn.Text("AnalysisText"), "30");
    EXPECT_EQ(vorn.Number("AnalysisPeriod"), 1);
    EXPECT_EQ(vorn.Text("SurfaceTwo"), "Aggregate");
    EXPECT_EQ(vorn.Text("SurfaceOne"), "Hot Mix Asphalt");
    EXPECT_EQ(vorn.Text("SurfaceOptionTwoLabel"), "Undefined");
    EXPECT_EQ(vorn.Text("ConstOptionOneLabel"), "HMA Other");
    EXPECT_EQ(vorn.Text("MaintOptionThreeLabel"), "Other Type Three");
    // One blank, not an empty text.
    EXPECT_EQ(vorn.Text("From"), " ");
    EXPECT_EQ(vorn.Text("To"), " ");
    EXPECT_EQ(vorn.Text("Maintenance"), " ");
    // Equal to the salvage list entry "0", as text.
    EXPECT_EQ(vorn.Field("SalvageOne"), QVariant(QString("0")));
    EXPECT_EQ(vorn.Field("SalvageTwo"), QVariant(QString("0")));
    // The date is checked through formatting, by month and year only.
    EXPECT_EQ(FormatByPattern(vorn.Text("ProjectDate"), "mmm"), "Jan");
    EXPECT_EQ(FormatByPattern(vorn.Text("ProjectDate"), "yyyy"), "2001");
    EXPECT_EQ(vorn.Number("AsphaltCementCost"), 0.8);
    EXPECT_EQ(vorn.Number("BladeCost"), 4.44);
    EXPECT_EQ(vorn.Number("MaintOptionThreeCost"), 0.5);
    // These columns are present but zero in a new project.
    for (const QString spare :
         {"PortlandCementCost", "ConstructionOptionOne", "ConstructionOptionTwo",
          "ConstructionOptionCost", "JointCrackSealCost", "GrindingCost"}) {
        EXPECT_EQ(vorn.Number(spare), 0) << spare.toStdString();
    }
    // These are compared through Field rather than Number, so the stored value itself must equal
    // 0.0.
    for (const QString zero :
         {"Length", "Width", "Area", "SurfaceDepthOne", "ConstOptionTwo", "InflationRate",
          "InterestRate", "LowMaintenance", "CustomMaintenance"}) {
        EXPECT_EQ(vorn.Field(zero), QVariant(0.0)) << zero.toStdString();
    }
    // Read only by the concrete comparison, and no column.
    EXPECT_THROW(vorn.Field("SlabReplacementCost"), DbError);
}

// The default result tables have no text columns, so every field can be read as a number.
TEST_F(NewProjectTest, DefaultResultsAreAllZero) {
    for (const QString table : {"DefaultACAG", "DefaultACAC", "DefaultACPC"}) {
        Recordset rs(db_, table);
        // The reset leaves exactly one row in each default table.
        EXPECT_EQ(db_.RowCount(table), 1);
        for (const QString& f : rs.FieldNames()) {
            EXPECT_EQ(rs.Number(f), 0) << table.toStdString() << "." << f.toStdString();
        }
    }
}

// Every schedule row holds its activity; its 100 lands in the spare column, never in a
// year, depth or amount.
TEST_F(NewProjectTest, CustomScheduleRowsHoldActivityAndTheirHundredInTheSpare) {
    struct Case {
        QString table;
        QString one;
        QString two;
    };
    const std::vector<Case> cases = {{"CustomACAG", "Fog Seal", "Blade"},
                                     {"CustomACAC", "Fog Seal", "Fog Seal"},
                                     {"CustomACPC", "Fog Seal", "Joint/Crack Seal"}};
    const QStringList words = {"Zero", "One", "Two",   "Three", "Four",
                               "Five", "Six", "Seven", "Eight"};
    // For each custom table, checks both options: each of the nine rows holds its option's
    // activity.
    for (const Case& c : cases) {
        Recordset rs(db_, c.table);
        for (const auto& [opt, activity] :
             {std::pair{QString("OptOne"), c.one}, std::pair{QString("OptTwo"), c.two}}) {
            for (const QString& w : words) {
                const QString row = opt + w;
                SCOPED_TRACE((c.table + "." + row).toStdString());
                EXPECT_EQ(rs.Text(row), activity);
                // The spare column named after the row carries the 100.
                EXPECT_EQ(rs.Number(row + "Spare"), 100);
                for (const QString kind : {"Year", "Depth", "Cost", "Inflated", "Value"}) {
                    EXPECT_EQ(rs.Number(row + kind), 0) << kind.toStdString();
                }
            }
            // A sample of the option-level totals, all zero in a new project.
            for (const QString n : {"ConstCost", "SalvageValue", "TotalInflated"}) {
                EXPECT_EQ(rs.Number(opt + n), 0);
            }
        }
    }
}

// Edits the project row and adds a second default row, then resets. The reset must both restore
// the values and remove the extra row.
TEST_F(NewProjectTest, ResetReplacesEditedRowsAndKeepsOneRowEach) {
    Recordset vorn(db_, "VORN");
    vorn.Edit();
    vorn.SetField("ProjectName", "Main St");
    vorn.Update();
    // This leaves two rows in DefaultACAG, so a reset that only overwrote rows would fail the
    // count below.
    db_.InsertRow("DefaultACAG", schema::Table("DefaultACAG").newProjectRow);
    ResetProjectTables(db_);
    // The recordset was opened before the reset, so it moves back to the first row before reading.
    vorn.MoveFirst();
    EXPECT_EQ(vorn.Text("ProjectName"), "New Project");
    // Checks every table, including those the test did not touch.
    for (const TableDef& t : schema::ProjectTables()) EXPECT_EQ(db_.RowCount(t.name), 1);
}

// A project record with a column too many or too few makes the new-project INSERT fail;
// the reset is one transaction, so no table is left half replaced.
TEST_F(NewProjectTest, ResetFailsOnAProjectRecordOfAnotherWidthAndChangesNothing) {
    // 69 and 71 are one fewer and one more than VORN's 70 columns.
    for (int width : {69, 71}) {
        SCOPED_TRACE(width);
        Database db = Database::Create(path(QString("w%1.mdb").arg(width)));
        schema::CreateProjectTables(db);
        // VORN is dropped and built again from its definition, with one column changed.
        db.Execute("DROP TABLE VORN");
        // The column infos come in column order, so pop_back removes the last column.
        std::vector<ColumnInfo> cols = schema::Table("VORN").ColumnInfos();
        if (width == 69)
            cols.pop_back();
        else
            cols.push_back({"Extra", "DOUBLE"});
        db.CreateTable("VORN", cols);
        // A row placed before the reset. If it is still there afterwards, the reset's deletes were
        // undone along with its failed insert.
        db.InsertRow("CustomACPC", schema::Table("CustomACPC").newProjectRow);
        EXPECT_THROW(ResetProjectTables(db), DbError);
        // The rebuilt VORN starts empty and stays empty.
        EXPECT_EQ(db.RowCount("VORN"), 0);
        EXPECT_EQ(db.RowCount("DefaultACAG"), 0);
        EXPECT_EQ(db.RowCount("CustomACPC"), 1);
    }
}

#ifdef ORVALEN_TEMPLATE_FILE
// Compiled only when the build defines the template's path.
TEST(TemplateTest, BuiltTemplateHasTheTablesInColumnOrder) {
    const QString file = QStringLiteral(ORVALEN_TEMPLATE_FILE);
    // A nullopt result means the check found no problem with the file.
    EXPECT_EQ(CheckProjectFile(file), std::nullopt);
    Database db = Database::Open(file, Database::Mode::ReadOnly);
    for (const TableDef& t : schema::ProjectTables()) {
        // Compares the column lists in order, not as sets.
        EXPECT_EQ(db.ColumnNames(t.name), t.ColumnNames()) << t.name.toStdString();
    }
}
#endif

}  // namespace
}  // namespace orv
