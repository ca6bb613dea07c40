// The working copy, project file checks, Open's copy-in, Save's copy-out, the lock and the
// reserved names.
#include "store/project_store.h"

#include <grp.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <functional>

#include "store/schema.h"
#include "support/other_program.h"
#include "support/printers.h"
#include "support/stored_bytes.h"
#include "support/temp_folder.h"

namespace orv {
namespace {

// Makes the symbolic link `at` holding `target` as it is written.
void Link(const QString& target, const QString& at) {
    ASSERT_EQ(::symlink(QFile::encodeName(target).constData(), QFile::encodeName(at).constData()),
              0)
        << at.toStdString() << ": " << std::strerror(errno);
}

// What the symbolic link `path` holds; empty when it is no link.
QString LinkText(const QString& path) {
    char buffer[4096];
    const ssize_t n = ::readlink(QFile::encodeName(path).constData(), buffer, sizeof buffer);
    return n < 0 ? QString() : QFile::decodeName(QByteArray(buffer, n));
}

QByteArray FileBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray FileHash(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

// Every field of every row of the seven tables.
QList<QVariantList> Dump(Database& db) {
    QList<QVariantList> rows;
    for (const schema::TableDef& t : schema::ProjectTables()) {
        rows.append(QVariantList{t.name, qlonglong(db.RowCount(t.name))});
        if (db.RowCount(t.name) == 0) continue;
        Recordset rs(db, t.name);
        QVariantList row;
        for (const QString& f : rs.FieldNames()) row << rs.Field(f);
        rows.append(row);
    }
    return rows;
}

// Calls `onStatement` with the text of each statement that a read-only connection to `file`,
// opened while this object lives, starts: the engine calls it as the statement begins to
// run, on the connection's own thread, and no code of the program takes part.
class ReaderWatch {
  public:
    ReaderWatch(const QString& file, std::function<void(const QString&)> onStatement)
        : file_(QFile::encodeName(QFileInfo(file).canonicalFilePath())),
          onStatement_(std::move(onStatement)) {
        watch_ = this;
        sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Opened));
    }
    ~ReaderWatch() {
        sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Opened));
        watch_ = nullptr;
    }
    ReaderWatch(const ReaderWatch&) = delete;
    ReaderWatch& operator=(const ReaderWatch&) = delete;

  private:
    static int Opened(sqlite3* db, const char**, const sqlite3_api_routines*) {
        if (watch_ && sqlite3_db_readonly(db, "main") == 1 &&
            watch_->file_ == sqlite3_db_filename(db, "main"))
            sqlite3_trace_v2(db, SQLITE_TRACE_STMT, &Started, watch_);
        return SQLITE_OK;
    }
    static int Started(unsigned, void* watch, void*, void* sql) {
        static_cast<ReaderWatch*>(watch)->onStatement_(
            QString::fromUtf8(static_cast<const char*>(sql)));
        return 0;
    }
    static inline ReaderWatch* watch_ = nullptr;
    QByteArray file_;
    std::function<void(const QString&)> onStatement_;
};

class ProjectStoreTest : public test::TempFolderTest {
  protected:
    void SetUp() override {
        templatePath_ = path(kTemplateFileName);
        workPath_ = path(kWorkFileName);
        schema::WriteTemplate(templatePath_);
        MakeWorkingCopy(templatePath_, workPath_);
        work_ = OpenWorkingCopy(workPath_);
        ResetProjectTables(work_);
    }

    // A project file whose columns stand in reverse order, with values unlike a new project.
    QString WriteReversedProject(const QString& name) {
        const QString file = path(name);
        Database db = Database::Create(file);
        for (const schema::TableDef& t : schema::ProjectTables()) {
            std::vector<ColumnInfo> cols = t.ColumnInfos();
            std::reverse(cols.begin(), cols.end());
            db.CreateTable(t.name, cols);
            QVariantList row = t.newProjectRow;
            std::reverse(row.begin(), row.end());
            db.InsertRow(t.name, row);
        }
        db.Execute("UPDATE VORN SET ProjectName = 'Main St', Area = 900, SalvageTwo = '10'");
        db.Execute("UPDATE CustomACAG SET OptTwoEightDepth = 2.5, OptTwoEightSpare = 7");
        db.Close();
        return file;
    }

    void SetProjectName(const QString& name) {
        Recordset vorn(work_, "VORN");
        vorn.Edit();
        vorn.SetField("ProjectName", name);
        vorn.Update();
    }
    QString ProjectName() { return Recordset(work_, "VORN").Text("ProjectName"); }

    QStringList FolderEntries() const {
        return QDir(folder()).entryList(
            QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot | QDir::Dirs, QDir::Name);
    }

    QString templatePath_;
    QString workPath_;
    Database work_;
};

TEST_F(ProjectStoreTest, WorkingCopyReplacesAnOldCopyAndItsJournal) {
    SetProjectName("Earlier run");
    work_.Close();
    QFile journal(workPath_ + "-journal");
    ASSERT_TRUE(journal.open(QIODevice::WriteOnly));
    journal.write(QByteArray(512, 'j'));
    journal.close();
    QFile(templatePath_).setPermissions(QFileDevice::ReadOwner);

    MakeWorkingCopy(templatePath_, workPath_);
    EXPECT_FALSE(QFile::exists(workPath_ + "-journal"));
    EXPECT_TRUE(QFileInfo(workPath_).permissions() & QFileDevice::WriteOwner);
    Database db = Database::Open(workPath_);
    ResetProjectTables(db);
    EXPECT_EQ(Recordset(db, "VORN").Text("ProjectName"), "New Project");
}

TEST_F(ProjectStoreTest, MissingOrDamagedTemplateIsNamedInTheError) {
    const QString damaged = path("damaged.mdb");
    QFile f(damaged);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("this is no database, but long enough to have a header .........................");
    f.close();
    for (const QString& t : {path("none.mdb"), damaged}) {
        const std::optional<QString> why = CheckTemplateFile(t);
        ASSERT_TRUE(why.has_value());
        EXPECT_TRUE(why->contains(t)) << why->toStdString();
        try {
            MakeWorkingCopy(t, path("w.mdb"));
            ADD_FAILURE() << "copied";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.Message().contains(t)) << e.what();
        }
    }
    EXPECT_EQ(CheckTemplateFile(templatePath_), std::nullopt);
}

TEST_F(ProjectStoreTest, CheckProjectFileNamesWhatIsWrong) {
    struct Case {
        const char* what;
        std::function<QString()> make;  // returns the path to check
        const char* expected;           // the reason
    };
    auto variant = [this](const QString& name, const QString& sql) {
        const QString file = WriteReversedProject(name);
        Database db = Database::Open(file);
        db.Execute(sql);
        return file;
    };
    const std::vector<Case> cases = {
        {"not a database",
         [this] {
             QFile f(path("text.mdb"));
             f.open(QIODevice::WriteOnly);
             f.write(QByteArray(2048, 'x'));
             return path("text.mdb");
         },
         "it is not a project file"},
        {"empty file",
         [this] {
             QFile f(path("empty.mdb"));
             f.open(QIODevice::WriteOnly);
             return path("empty.mdb");
         },
         "it is not a project file"},
        {"missing", [this] { return path("missing.mdb"); }, "it does not exist"},
        {"directory",
         [this] {
             QDir(folder()).mkdir("d.mdb");
             return path("d.mdb");
         },
         "it is a folder, not a file"},
        {"lacking a table", [&] { return variant("t1.mdb", "DROP TABLE CustomACPC"); },
         "it has no table CustomACPC"},
        {"a column too many",
         [&] { return variant("t2.mdb", "ALTER TABLE DefaultACAC ADD COLUMN Extra DOUBLE"); },
         "table DefaultACAC has the unknown column Extra"},
        {"a column renamed",
         [&] { return variant("t3.mdb", "ALTER TABLE VORN RENAME COLUMN Area TO Aera"); },
         "table VORN lacks the column Area and has the unknown column Aera"},
        {"no row", [&] { return variant("t4.mdb", "DELETE FROM DefaultACAG"); },
         "table DefaultACAG has no row"},
        {"two rows",
         [&] { return variant("t5.mdb", "INSERT INTO CustomACAC SELECT * FROM CustomACAC"); },
         "table CustomACAC has 2 rows"},
        {"a Null field", [&] { return variant("t6.mdb", "UPDATE VORN SET SurfaceTwo = NULL"); },
         "field SurfaceTwo of table VORN is empty"},
        {"text in a number field",
         [&] { return variant("t7.mdb", "UPDATE VORN SET Area = 'big'"); },
         "field Area of table VORN holds no number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = c.make();
        const std::optional<QString> why = CheckProjectFile(file);
        ASSERT_TRUE(why.has_value());
        EXPECT_EQ(*why, c.expected);
    }
    EXPECT_EQ(CheckProjectFile(WriteReversedProject("good.mdb")), std::nullopt);
    // Tables and columns are found by name in any case, as the engine finds them.
    EXPECT_EQ(CheckProjectFile(variant("case.mdb",
                                       "ALTER TABLE VORN RENAME COLUMN Area TO AREA; "
                                       "ALTER TABLE CustomACPC RENAME TO t; "
                                       "ALTER TABLE t RENAME TO customacpc")),
              std::nullopt);
}

// A stored number that the system turns into a whole number or a single, or whose amounts
// would leave the single range, is refused naming the field and the value; a number beyond
// the field's entry check but within its bound opens.
TEST_F(ProjectStoreTest, ANumberBeyondItsBoundIsRefusedNamingTheField) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* table;
        const char* column;
        QVariant value;
        bool opens;
    };
    const Case cases[] = {
        {"VORN", "AnalysisPeriod", 1e300, false},
        {"VORN", "AnalysisPeriod", 32767, true},
        {"VORN", "AnalysisPeriod", -32768, false},
        {"VORN", "CustomMaintenance", 40000, false},
        {"VORN", "SubgradePrepTwo", 1, true},
        {"VORN", "Length", 1e6, true},  // beyond the entry check's 500,000
        {"VORN", "Length", 1000001, false},
        {"VORN", "Width", -2e6, false},
        {"VORN", "Area", 1e12, true},
        {"VORN", "Area", 1.01e12, false},
        {"VORN", "SurfaceDepthOne", 150, true},
        {"VORN", "ConstOptionTwo", 1e9, true},
        {"VORN", "ConstOptionTwo", 1e40, false},
        {"VORN", "ConstructionOptionOne", -1.1e9, false},
        {"VORN", "InflationRate", 25, true},
        {"VORN", "InterestRate", 25.5, false},
        {"VORN", "InflationRate", -26, false},
        {"VORN", "AsphaltCementCost", 5000, true},  // beyond the entry check's $999.99
        {"VORN", "AsphaltCementCost", inf, false},
        {"VORN", "GrindingCost", -1.5e9, false},
        {"VORN", "AnalysisText", "1e300", false},
        {"VORN", "AnalysisText", "50 years", true},
        {"VORN", "SalvageOne", "1001", false},
        {"VORN", "SalvageTwo", 15, true},
        {"VORN", "ProjectName", "1e300", true},  // read as no number
        {"CustomACAC", "OptOneThreeDepth", 150, true},
        {"CustomACAC", "OptTwoZeroDepth", 2e9, false},
        {"CustomACAG", "OptOneOneYear", 51, false},
        {"CustomACAG", "OptOneOneYear", -50, true},
        {"CustomACAG", "OptTwoEightSpare", 1e300, true},  // read by nothing
        {"CustomACPC", "OptTwoTotalValue", 3.5e38, false},
        {"DefaultACAC", "OptOneTotalCost", -3.4e38, true},
        {"DefaultACAG", "OptTwoBladeInterval", 1e10, false},
        {"DefaultACPC", "OptTwoJointOneYear", 60, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.table) + "." + c.column + " = " +
                     c.value.toString().toStdString());
        const QString file = WriteReversedProject(QStringLiteral("p%1.mdb").arg(n++));
        {
            Database db = Database::Open(file);
            db.QueryValue(QStringLiteral("UPDATE %1 SET %2 = ?1").arg(c.table, c.column),
                          {c.value});
            db.Close();
        }
        const std::optional<QString> why = CheckProjectFile(file);
        EXPECT_EQ(!why.has_value(), c.opens) << why.value_or("").toStdString();
        if (why) {
            const QString start =
                QStringLiteral("field %1 of table %2 holds ").arg(c.column, c.table);
            EXPECT_TRUE(why->startsWith(start) && why->endsWith(", which is out of range"))
                << why->toStdString();
        }
    }
}

// The reason shows the stored value: a number as the file holds it, a text in quotes.
TEST_F(ProjectStoreTest, ARefusedNumberIsShownAsStoredAndTheWorkingTablesStay) {
    SetProjectName("Current work");
    const QList<QVariantList> before = Dump(work_);
    const QString file = WriteReversedProject("big.mdb");
    Database(Database::Open(file)).Execute("UPDATE VORN SET AnalysisPeriod = 1e300");
    try {
        CopyProjectIn(work_, file);
        ADD_FAILURE() << "copied";
    } catch (const ProjectFileError& e) {
        EXPECT_EQ(e.Reason(),
                  "field AnalysisPeriod of table VORN holds 1e+300, which is out of range");
        EXPECT_TRUE(e.Message().contains(file)) << e.what();
    }
    EXPECT_EQ(Dump(work_), before);
    Database(Database::Open(file))
        .Execute("UPDATE VORN SET AnalysisPeriod = 1, SalvageTwo = '2e3 %'");
    EXPECT_EQ(CheckProjectFile(file),
              "field SalvageTwo of table VORN holds \"2e3 %\", which is out of range");
}

TEST_F(ProjectStoreTest, CopyInTakesColumnsByNameAndLeavesTheFileUnchanged) {
    const QString file = WriteReversedProject("O'Neil St #2.mdb");
    const QByteArray before = FileHash(file);
    CopyProjectIn(work_, file);
    EXPECT_EQ(FileHash(file), before);
    Recordset vorn(work_, "VORN");
    EXPECT_EQ(vorn.Text("ProjectName"), "Main St");
    EXPECT_EQ(vorn.Number("Area"), 900);
    EXPECT_EQ(vorn.Text("SalvageTwo"), "10");
    EXPECT_EQ(vorn.Text("SurfaceOptionTwoLabel"), "Undefined");
    Recordset acag(work_, "CustomACAG");
    EXPECT_EQ(acag.Number("OptTwoEightDepth"), 2.5);
    EXPECT_EQ(acag.Number("OptTwoEightSpare"), 7);
    EXPECT_EQ(acag.Text("OptTwoEight"), "Blade");
    for (const schema::TableDef& t : schema::ProjectTables()) EXPECT_EQ(work_.RowCount(t.name), 1);

    // Every field comes in as the file stores it, of the same kind.
    {
        Database db = Database::Open(file);
        db.Execute("UPDATE VORN SET ProjectName = 'Straße ½ — №9', Area = 0.1 + 0.2");
    }
    CopyProjectIn(work_, file);
    Database stored = Database::Open(file, Database::Mode::ReadOnly);
    for (const schema::TableDef& t : schema::ProjectTables()) {
        const QueryResult in = stored.Query("SELECT * FROM " + t.name);
        const QueryResult copied = work_.Query("SELECT * FROM " + t.name);
        ASSERT_EQ(copied.rows.size(), 1u);
        for (qsizetype i = 0; i < in.columns.size(); ++i) {
            const QVariant& was = in.rows[0][i];
            const QVariant& is = copied.rows[0][copied.columns.indexOf(in.columns[i])];
            EXPECT_EQ(is.typeId(), was.typeId()) << qPrintable(t.name + "." + in.columns[i]);
            EXPECT_EQ(is, was) << qPrintable(t.name + "." + in.columns[i]);
        }
    }
    EXPECT_EQ(Recordset(work_, "VORN").Text("ProjectName"), "Straße ½ — №9");
}

// Another program commits a change to every table of the file while Open reads it: after
// the first table was read, or after the check read the seven. Open copies in the file as it
// stood when the check began reading, the rows checked, never some tables of each state;
// the change, out of range, is refused by the next Open.
TEST_F(ProjectStoreTest, OpenReadsOneStateOfAFileAnotherProgramWritesMeanwhile) {
    work_.Execute("CREATE TABLE Notes (Text TEXT); INSERT INTO Notes VALUES ('As checked')");
    SetProjectName("As Checked");
    const QString checked = path("checked.mdb");
    WriteProjectFile(work_, checked);
    // Each row of the working tables, its values joined.
    auto state = [&] {
        QStringList rows;
        for (const QString& table : work_.TableNames()) {
            for (const QVariantList& row : work_.Query("SELECT * FROM " + table).rows) {
                QStringList values;
                for (const QVariant& v : row) values << v.toString();
                rows << table + ": " + values.join('|');
            }
        }
        return rows.join('\n').toStdString();
    };
    const std::string asChecked = state();
    QString change =
        "BEGIN IMMEDIATE; UPDATE VORN SET AnalysisPeriod = 1e300; "
        "UPDATE Notes SET Text = 'Changed';";
    QStringList seven;
    for (const schema::TableDef& t : schema::ProjectTables()) {
        seven << t.name.toLower();
        for (const schema::Column& c : t.columns) {
            if (c.kind != schema::Kind::Number) continue;
            change += QStringLiteral(" UPDATE %1 SET %2 = %2 + 1;").arg(t.name, c.name);
            break;
        }
    }
    change += " COMMIT";
    // The table a statement reads, if any.
    const QRegularExpression reads("\\bFROM\\s+(?:\"?main\"?\\.)?\"?(\\w+)",
                                   QRegularExpression::CaseInsensitiveOption);

    struct Case {
        const char* what;
        qsizetype tablesRead;  // of the seven, before the change
    };
    for (const Case& c : {Case{"after the first table", 1}, Case{"after the seven", 7}}) {
        SCOPED_TRACE(c.what);
        const QString file = path(QStringLiteral("shared%1.mdb").arg(c.tablesRead));
        ASSERT_TRUE(QFile::copy(checked, file));
        // The other program writes with a "-wal", where its commit does not wait for readers.
        sqlite3* other = test::RawOpen(file);
        test::RawExec(other, "PRAGMA journal_mode = WAL");
        SetProjectName("Working");
        work_.Execute("UPDATE Notes SET Text = 'Working'");

        QSet<QString> read;
        int committed = -1;
        {
            ReaderWatch watch(file, [&](const QString& sql) {
                if (committed == -1 && read.size() >= c.tablesRead) {
                    committed =
                        sqlite3_exec(other, change.toUtf8().constData(), nullptr, nullptr, nullptr);
                }
                const QString table = reads.match(sql).captured(1).toLower();
                if (seven.contains(table)) read.insert(table);
            });
            CopyProjectIn(work_, file);
        }
        EXPECT_EQ(committed, SQLITE_OK) << sqlite3_errmsg(other);
        EXPECT_EQ(state(), asChecked);
        sqlite3_close(other);
        EXPECT_EQ(CheckProjectFile(file),
                  "field AnalysisPeriod of table VORN holds 1e+300, which is out of range");
    }
}

// Values another program stored come in by Open and go out by Save with their storage
// class and every byte, texts that are no UTF-8 included, in the seven tables and in another
// table of the working file, whether the save copies the file's pages or its tables. The
// check reads those texts as texts.
TEST_F(ProjectStoreTest, OpenAndSaveKeepEveryStoredByte) {
    const QString file = path("other program.mdb");
    schema::WriteTemplate(file);
    test::StoreNoUtf8Fields(file);
    test::RawSql(file,
                 "CREATE TABLE Notes (Text TEXT, Any);"
                 "INSERT INTO Notes VALUES (CAST(X'FFFE' AS TEXT), X'00C3'), ('x', 7), (NULL, 2.5),"
                 "(CAST(X'EDA080' AS TEXT), CAST(X'C080' AS TEXT))");
    EXPECT_EQ(CheckProjectFile(file), std::nullopt);
    const QStringList stored = test::AllStoredBytes(file);
    const QStringList seven = stored.filter(QRegularExpression("^(?!Notes\\.)"));
    ASSERT_TRUE(seven.contains("VORN.ConstOptionTwoLabel=text:FFFE"));

    // The working file without the other table: the save copies its pages.
    CopyProjectIn(work_, file);
    EXPECT_EQ(test::AllStoredBytes(workPath_), seven);
    const QString pages = path("pages.mdb");
    WriteProjectFile(work_, pages);
    EXPECT_EQ(test::AllStoredBytes(pages), seven);

    // With it, made as no table of the system is: the save copies the tables.
    ResetProjectTables(work_);
    work_.Execute("CREATE TABLE Notes (Text TEXT, Any)");
    CopyProjectIn(work_, file);
    EXPECT_EQ(test::AllStoredBytes(workPath_), stored);
    const QString tables = path("tables.mdb");
    WriteProjectFile(work_, tables);
    EXPECT_EQ(test::AllStoredBytes(tables), stored);
}

// Every connection opened while one lives starts with secure_delete off, as an engine built
// without the flag that turns it on has it.
class SecureDeleteOff {
  public:
    SecureDeleteOff() { sqlite3_auto_extension(reinterpret_cast<void (*)()>(&Off)); }
    ~SecureDeleteOff() { sqlite3_cancel_auto_extension(reinterpret_cast<void (*)()>(&Off)); }
    SecureDeleteOff(const SecureDeleteOff&) = delete;
    SecureDeleteOff& operator=(const SecureDeleteOff&) = delete;

  private:
    static int Off(sqlite3* db, char**, const sqlite3_api_routines*) {
        return sqlite3_exec(db, "PRAGMA secure_delete = OFF", nullptr, nullptr, nullptr);
    }
};

// A saved file holds nothing of the project the working file held before, however it was
// replaced, where the engine itself would keep what is deleted.
TEST_F(ProjectStoreTest, ASavedFileHoldsNothingOfAnEarlierProject) {
    const SecureDeleteOff off;
    ASSERT_EQ(test::RawSql(templatePath_, "PRAGMA secure_delete"), QStringList{"0"});
    work_.Close();
    MakeWorkingCopy(templatePath_, workPath_);
    work_ = OpenWorkingCopy(workPath_);
    ResetProjectTables(work_);
    const QString other = WriteReversedProject("other.mdb");
    // A long name, whose row the shorter rows after it do not cover where it lay.
    const QByteArray earlier = "Harbour Road Resurfacing";
    struct Case {
        const char* what;
        std::function<void()> replace;
    };
    const Case cases[] = {
        {"Open", [&] { CopyProjectIn(work_, other); }},
        {"New", [&] { ResetProjectTables(work_); }},
        {"a new name", [&] { SetProjectName("Elm"); }},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetProjectName(QString::fromLatin1(earlier.repeated(6)));
        const QString first = path(QString("first%1.mdb").arg(n));
        WriteProjectFile(work_, first);
        ASSERT_TRUE(FileBytes(first).contains(earlier));
        c.replace();
        const QString saved = path(QString("saved%1.mdb").arg(n++));
        WriteProjectFile(work_, saved);
        EXPECT_FALSE(FileBytes(saved).contains(earlier));
        EXPECT_FALSE(FileBytes(workPath_).contains(earlier));
    }
}

TEST_F(ProjectStoreTest, FailedCopyInLeavesTheWorkingTablesAsTheyWere) {
    SetProjectName("Current work");
    const QList<QVariantList> before = Dump(work_);

    const QString bad = WriteReversedProject("bad.mdb");
    Database(Database::Open(bad)).Execute("DROP TABLE CustomACAC");
    EXPECT_THROW(CopyProjectIn(work_, bad), DbError);
    EXPECT_EQ(Dump(work_), before);

    // A failure in the middle of the copy, after the seven tables were replaced: the
    // working copy has one more table than the file.
    work_.Execute("CREATE TABLE Notes (Text TEXT)");
    const QString good = WriteReversedProject("good.mdb");
    try {
        CopyProjectIn(work_, good);
        ADD_FAILURE() << "copied";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.Message().contains("Notes")) << e.what();
    }
    EXPECT_EQ(Dump(work_), before);
    EXPECT_EQ(work_.TransactionDepth(), 0);
}

TEST_F(ProjectStoreTest, WrittenFileReadsBackAsTheSameProject) {
    SetProjectName("Round trip");
    {
        Recordset acac(work_, "CustomACAC");
        acac.Edit();
        acac.SetField("OptOneThreeYear", 12.0);
        acac.SetField("OptOneThree", "Overlay");
        acac.Update();
    }
    const QList<QVariantList> saved = Dump(work_);
    const QString target = path("saved.mdb");
    WriteProjectFile(work_, target);
    EXPECT_EQ(CheckProjectFile(target), std::nullopt);
    WriteProjectFile(work_, target);  // replacing an existing file

    ResetProjectTables(work_);
    ASSERT_NE(Dump(work_), saved);
    CopyProjectIn(work_, target);
    EXPECT_EQ(Dump(work_), saved);
    EXPECT_EQ(FolderEntries(), QStringList({"VORN.mdb", "VORNTMP.mdb", "saved.mdb"}));
}

// Tables whose names begin "MS" are the engine's own and stay behind; "Ms" is a user's.
TEST_F(ProjectStoreTest, SystemTablesAreNeitherWrittenNorReadIn) {
    work_.Execute(
        "CREATE TABLE MSysNotes (x TEXT); INSERT INTO MSysNotes VALUES ('keep');"
        "CREATE TABLE MsNotes (x TEXT); INSERT INTO MsNotes VALUES ('saved')");
    const QString target = path("p.mdb");
    WriteProjectFile(work_, target);
    {
        Database file = Database::Open(target, Database::Mode::ReadOnly);
        EXPECT_TRUE(file.HasTable("MsNotes"));
        EXPECT_FALSE(file.HasTable("MSysNotes"));
    }
    work_.Execute("INSERT INTO MSysNotes VALUES ('later'); INSERT INTO MsNotes VALUES ('x')");
    CopyProjectIn(work_, target);
    EXPECT_EQ(work_.RowCount("MSysNotes"), 2);
    EXPECT_EQ(work_.RowCount("MsNotes"), 1);
}

TEST_F(ProjectStoreTest, FailedWriteKeepsTheOldFileAndLeavesNoTemporaryFile) {
    const QString target = path("old.mdb");
    WriteProjectFile(work_, target);
    const QByteArray old = FileHash(target);
    SetProjectName("Unsaved");

    struct Case {
        const char* what;
        WriteProjectOptions options;
    };
    WriteProjectOptions full;
    full.maxPageCount = 4;  // the disk fills while the tables are written
    std::vector<Case> cases = {{"full disk", full}};
    for (WriteStep step :
         {WriteStep::CopyTables, WriteStep::CheckFile, WriteStep::SyncFile, WriteStep::Replace}) {
        WriteProjectOptions failing;
        failing.beforeStep = [step](WriteStep s) {
            if (s == step) throw DbError("simulated failure");
        };
        cases.push_back({"failure at a step", failing});
    }
    for (size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << c.what << " " << i);
        EXPECT_THROW(WriteProjectFile(work_, target, c.options), DbError);
        EXPECT_EQ(FileHash(target), old);
        EXPECT_EQ(FolderEntries(), QStringList({"VORN.mdb", "VORNTMP.mdb", "old.mdb"}));
        EXPECT_EQ(work_.TransactionDepth(), 0);
    }
    try {
        WriteProjectFile(work_, target, full);
        ADD_FAILURE() << "written on a full disk";
    } catch (const ProjectFileError& e) {
        EXPECT_EQ(e.Reason(), "the disk holding " + QFileInfo(target).absolutePath() + " is full");
        EXPECT_TRUE(e.Message().contains("database or disk is full")) << e.what();
    }

    // A read-only file is not replaced; a folder is no file.
    QFile(target).setPermissions(QFileDevice::ReadOwner);
    EXPECT_THROW(WriteProjectFile(work_, target), DbError);
    EXPECT_EQ(FileHash(target), old);
    QDir(folder()).mkdir("dir.mdb");
    EXPECT_THROW(WriteProjectFile(work_, path("dir.mdb")), DbError);
    EXPECT_THROW(WriteProjectFile(work_, path("no/such/folder.mdb")), DbError);
    EXPECT_EQ(FolderEntries(), QStringList({"VORN.mdb", "VORNTMP.mdb", "dir.mdb", "old.mdb"}));
}

// A new file that does not read back is given up with the reason Open would give, or with
// the engine's own reason, and the old file stays.
TEST_F(ProjectStoreTest, AReadBackFailureSaysWhatOpenWouldSay) {
    const QString target = path("old.mdb");
    WriteProjectFile(work_, target);
    const QByteArray old = FileHash(target);
    // Spoils the header of the new file before it is checked.
    WriteProjectOptions damaging;
    damaging.beforeStep = [this](WriteStep s) {
        if (s != WriteStep::CheckFile) return;
        for (const QString& name :
             QDir(folder()).entryList({".old.mdb.*"}, QDir::Hidden | QDir::Files)) {
            QFile f(path(name));
            ASSERT_TRUE(f.open(QIODevice::ReadWrite));
            f.write(QByteArray(100, 'x'));
        }
    };
    struct Case {
        const char* sql;
        WriteProjectOptions options;
        QString reason;
    };
    const Case cases[] = {
        {"UPDATE CustomACAC SET OptOneTwoYear = 1000",
         {},
         "field OptOneTwoYear of table CustomACAC holds 1000, which is out of range"},
        {"UPDATE CustomACAC SET OptOneTwoYear = 0", damaging, "file is not a database"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sql);
        work_.Execute(c.sql);
        try {
            WriteProjectFile(work_, target, c.options);
            ADD_FAILURE() << "written";
        } catch (const ProjectFileError& e) {
            EXPECT_EQ(e.Reason(), "it did not read back as a project file: " + c.reason);
        }
        EXPECT_EQ(FileHash(target), old);
        EXPECT_EQ(FolderEntries(), QStringList({"VORN.mdb", "VORNTMP.mdb", "old.mdb"}));
    }
}

// A copy of the template that a write cuts short (here the file size limit, as a full disk
// would) says the system's reason and leaves no partial copy.
TEST_F(ProjectStoreTest, AWorkingCopyWrittenShortSaysWhyAndIsRemoved) {
    const QString work = path("short.mdb");
    int out[2];
    ASSERT_EQ(::pipe(out), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
        // Beyond the limit a write stops short, and the next one fails with EFBIG.
        ::signal(SIGXFSZ, SIG_IGN);
        const rlimit limit{8192, RLIM_INFINITY};
        ::setrlimit(RLIMIT_FSIZE, &limit);
        QByteArray said = "copied";
        try {
            MakeWorkingCopy(templatePath_, work);
        } catch (const DbError& e) {
            said = e.what();
        }
        if (::write(out[1], said.constData(), static_cast<size_t>(said.size())) < 0) ::_exit(2);
        ::_exit(0);
    }
    ::close(out[1]);
    QByteArray said;
    char buffer[512];
    for (ssize_t n; (n = ::read(out[0], buffer, sizeof buffer)) > 0;) said.append(buffer, n);
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(said.toStdString(),
              QStringLiteral("Cannot copy the project template \"%1\" to \"%2\": %3")
                  .arg(templatePath_, work, QString::fromLocal8Bit(std::strerror(EFBIG)))
                  .toStdString());
    EXPECT_FALSE(QFile::exists(work));
    EXPECT_GT(QFileInfo(templatePath_).size(), 8192);
}

// Changes another program committed into a "-wal" are part of the file; a Save replaces
// the file together with them, so they cannot come back over the saved project.
TEST_F(ProjectStoreTest, ChangesLeftInAWalAreReadAndASaveReplacesThem) {
    const QString file = path("road.mdb");
    SetProjectName("Before");
    WriteProjectFile(work_, file);
    test::LeaveUncheckpointedWal(file, "UPDATE VORN SET ProjectName = 'Changed Elsewhere'");
    const QByteArray fileHash = FileHash(file);
    const QByteArray walHash = FileHash(file + "-wal");

    EXPECT_EQ(CheckProjectFile(file), std::nullopt);
    CopyProjectIn(work_, file);
    EXPECT_EQ(ProjectName(), "Changed Elsewhere");
    EXPECT_EQ(FileHash(file), fileHash);
    EXPECT_EQ(FileHash(file + "-wal"), walHash);

    SetProjectName("Edited After Open");
    WriteProjectFile(work_, file);
    EXPECT_EQ(FolderEntries(), QStringList({"VORN.mdb", "VORNTMP.mdb", "road.mdb"}));
    ResetProjectTables(work_);
    CopyProjectIn(work_, file);
    EXPECT_EQ(ProjectName(), "Edited After Open");
}

// A hot journal another program left is never rolled back into the chosen file: Open
// refuses it unchanged, a Save over it leaves a file that opens, and a saved file that
// does not open as Open reads it is reported.
TEST_F(ProjectStoreTest, AHotJournalIsRefusedUnchangedAndASaveOverItOpens) {
    const QString file = path("road.mdb");
    const QString journal = file + "-journal";
    const QString reason = "another program left unfinished changes beside it (road.mdb-journal)";
    WriteProjectFile(work_, file);
    test::LeaveHotJournal(file, "UPDATE VORN SET ProjectName = 'Never Committed'");
    const QByteArray fileHash = FileHash(file);
    const QByteArray journalHash = FileHash(journal);

    EXPECT_EQ(CheckProjectFile(file), reason);
    try {
        CopyProjectIn(work_, file);
        ADD_FAILURE() << "copied";
    } catch (const ProjectFileError& e) {
        EXPECT_EQ(e.Reason(), reason);
    }
    EXPECT_EQ(FileHash(file), fileHash);
    EXPECT_EQ(FileHash(journal), journalHash);

    SetProjectName("Saved Over");
    WriteProjectFile(work_, file);
    EXPECT_EQ(FolderEntries(), QStringList({"VORN.mdb", "VORNTMP.mdb", "road.mdb"}));
    CopyProjectIn(work_, file);
    EXPECT_EQ(ProjectName(), "Saved Over");

    // Another program changes the file just after it was replaced: unfinished changes in a
    // journal beside it, or committed ones in a "-wal" that Open reads as part of it.
    struct Late {
        const char* what;
        std::function<void()> change;
        QString reason;
    };
    const Late lates[] = {
        {"journal", [&] { test::LeaveHotJournal(file, "DELETE FROM VORN"); }, reason},
        {"wal",
         [&] { test::LeaveUncheckpointedWal(file, "UPDATE CustomACAC SET OptOneTwoYear = 1000"); },
         "field OptOneTwoYear of table CustomACAC holds 1000, which is out of range"},
    };
    for (const Late& l : lates) {
        SCOPED_TRACE(l.what);
        WriteProjectOptions late;
        late.beforeStep = [&](WriteStep s) {
            if (s == WriteStep::CheckSaved) l.change();
        };
        try {
            WriteProjectFile(work_, file, late);
            ADD_FAILURE() << "saved";
        } catch (const ProjectFileError& e) {
            EXPECT_EQ(e.Reason(), "it does not open after saving: " + l.reason);
        }
    }
}

// The new file changed by another program after it was checked, before it replaces the
// old one: the old file stays, and the change is refused as Open would refuse it.
TEST_F(ProjectStoreTest, ANewFileChangedAfterItsCheckNeverReplacesTheOldOne) {
    const QString target = path("old.mdb");
    WriteProjectFile(work_, target);
    const QByteArray old = FileHash(target);
    SetProjectName("Unsaved");
    struct Case {
        WriteStep step;
        const char* sql;  // else the header is spoiled
        QString reason;
    };
    const Case cases[] = {
        {WriteStep::SyncFile, nullptr, "file is not a database"},
        {WriteStep::Replace, nullptr, "file is not a database"},
        {WriteStep::Replace, "UPDATE CustomACAC SET OptOneTwoYear = 1000",
         "field OptOneTwoYear of table CustomACAC holds 1000, which is out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << static_cast<int>(c.step) << " " << c.reason.toStdString());
        WriteProjectOptions changing;
        changing.beforeStep = [&](WriteStep s) {
            if (s != c.step) return;
            for (const QString& name :
                 QDir(folder()).entryList({".old.mdb.*"}, QDir::Hidden | QDir::Files)) {
                if (c.sql) {
                    sqlite3* db = test::RawOpen(path(name));
                    test::RawExec(db, c.sql);
                    sqlite3_close(db);
                    continue;
                }
                QFile f(path(name));
                ASSERT_TRUE(f.open(QIODevice::ReadWrite));
                f.write(QByteArray(100, 'x'));
            }
        };
        try {
            WriteProjectFile(work_, target, changing);
            ADD_FAILURE() << "written";
        } catch (const ProjectFileError& e) {
            EXPECT_EQ(e.Reason(), "it did not read back as a project file: " + c.reason);
        }
        EXPECT_EQ(FileHash(target), old);
        EXPECT_EQ(FolderEntries(), QStringList({"VORN.mdb", "VORNTMP.mdb", "old.mdb"}));
    }
}

TEST_F(ProjectStoreTest, AFileLockedByAnotherProgramIsCalledInUse) {
    const QString file = path("road.mdb");
    SetProjectName("Committed");
    WriteProjectFile(work_, file);
    ResetProjectTables(work_);
    using Kind = test::OtherProgramLock::Kind;
    const std::optional<QString> inUse =
        QString("it is in use by another program; close it there and try again");
    struct Case {
        const char* what;
        Kind kind;
        std::optional<QString> reason;
    };
    for (const Case& c :
         {Case{"write lock", Kind::Write, inUse}, Case{"whole-file lock", Kind::WholeFile, inUse},
          // Readers may read while a writer prepares its change.
          Case{"pending change", Kind::PendingChange, std::nullopt}}) {
        SCOPED_TRACE(c.what);
        test::OtherProgramLock lock(file, c.kind);
        EXPECT_EQ(CheckProjectFile(file), c.reason);
        if (!c.reason) {
            CopyProjectIn(work_, file);
            EXPECT_EQ(ProjectName(), "Committed");
        }
    }
    EXPECT_EQ(CheckProjectFile(file), std::nullopt);
}

// A Save removes the temporary files that Saves of the same target left when their
// process ended inside them, and nothing of anyone else.
TEST_F(ProjectStoreTest, ASaveRemovesTemporariesOfItsTargetLeftByAnEarlierProcess) {
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    auto make = [&](const QString& name, const QByteArray& content, bool old) {
        QFile f(path(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
        f.flush();
        if (old) {
            ASSERT_TRUE(f.setFileTime(hourAgo, QFileDevice::FileModificationTime));
        }
    };
    QFile tmpl(templatePath_);
    ASSERT_TRUE(tmpl.open(QIODevice::ReadOnly));
    const QByteArray database = tmpl.readAll();
    make(".road.mdb.AbCdEf", database, true);           // left by a killed Save
    make(".road.mdb.AbCdEf-journal", "journal", true);  // and its journal
    make(".road.mdb.QwErTy", "", true);                 // killed just after it was made
    const QStringList stay = {
        ".road.mdb.GhIjKl",   // younger than this process: a Save running now
        ".road.mdb.MnOpQr",   // no database: another program's
        ".other.mdb.StUvWx",  // another target's
        ".road.mdb.swp",      // another kind of name
        "road.mdb.AbCdEf",
    };
    make(stay[0], database, false);
    make(stay[1], "an editor's file", true);
    for (const QString& name : stay.mid(2)) make(name, database, true);

    WriteProjectFile(work_, path("road.mdb"));
    QStringList expected = stay + QStringList{"VORN.mdb", "VORNTMP.mdb", "road.mdb"};
    expected.sort();
    QStringList entries = FolderEntries();
    entries.sort();
    EXPECT_EQ(entries.join(' ').toStdString(), expected.join(' ').toStdString());
}

// The program dies at each step of a save: before the rename the target is still the whole
// old file, or there is still none; after it, and after a completed save, the whole new one.
TEST_F(ProjectStoreTest, SaveCutOffAtAnyStepLeavesTheOldFileOrNone) {
    const QString target = path("old.mdb");
    WriteProjectFile(work_, target);
    const QByteArray old = FileHash(target);
    SetProjectName("Unsaved");
    for (WriteStep step : {WriteStep::CopyTables, WriteStep::CheckFile, WriteStep::SyncFile,
                           WriteStep::Replace, WriteStep::CheckSaved}) {
        for (const QString& file : {target, path("new.mdb")}) {
            SCOPED_TRACE(testing::Message() << static_cast<int>(step) << " " << file.toStdString());
            WriteProjectOptions dying;
            dying.beforeStep = [step](WriteStep s) {
                if (s == step) ::_exit(3);
            };
            const pid_t pid = ::fork();
            ASSERT_GE(pid, 0);
            if (pid == 0) {
                WriteProjectFile(work_, file, dying);
                ::_exit(0);
            }
            int status = 0;
            ::waitpid(pid, &status, 0);
            ASSERT_TRUE(WIFEXITED(status));
            ASSERT_EQ(WEXITSTATUS(status), 3);
            if (step == WriteStep::CheckSaved) {
                // Already renamed: the whole new file stands in its place.
                Database saved = Database::Open(file, Database::Mode::ReadOnly);
                EXPECT_EQ(Recordset(saved, "VORN").Text("ProjectName"), "Unsaved");
            } else if (file == target) {
                EXPECT_EQ(FileHash(target), old);
            } else {
                EXPECT_FALSE(QFile::exists(file));
            }
        }
    }
    WriteProjectFile(work_, target);
    Database saved = Database::Open(target, Database::Mode::ReadOnly);
    EXPECT_EQ(Recordset(saved, "VORN").Text("ProjectName"), "Unsaved");
}

TEST_F(ProjectStoreTest, WriteIntoAReadOnlyFolderFailsAndKeepsTheOldFile) {
    if (::geteuid() == 0) GTEST_SKIP() << "folder permissions do not bind root";
    QDir(folder()).mkdir("ro");
    const QString target = path("ro/p.mdb");
    WriteProjectFile(work_, target);
    const QByteArray old = FileHash(target);
    QFile(path("ro")).setPermissions(QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    EXPECT_THROW(WriteProjectFile(work_, target), DbError);
    EXPECT_EQ(FileHash(target), old);
    EXPECT_EQ(QDir(path("ro")).entryList(QDir::Files | QDir::Hidden), QStringList({"p.mdb"}));
    QFile(path("ro"))
        .setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

// A save through a symbolic link replaces the file its chain of links names, in that file's
// folder and with its permissions, and leaves every link as it was.
TEST_F(ProjectStoreTest, ASaveThroughASymbolicLinkWritesTheFileItNames) {
    struct Case {
        const char* what;
        QString link;  // saved through
        std::function<void()> makeLinks;
    };
    const QString real = path("real/R.mdb");
    const std::vector<Case> cases = {
        {"a link to the file", path("links/L.mdb"),
         [&] { Link("../real/R.mdb", path("links/L.mdb")); }},
        {"a link to a link", path("links/LL.mdb"),
         [&] {
             Link(real, path("links/L.mdb"));
             Link("L.mdb", path("links/LL.mdb"));
         }},
        // ".." after a linked folder is that folder's parent, as the system reads it.
        {"a link through a linked folder", path("links/deep/L.mdb"),
         [&] {
             QDir(folder()).mkpath("real/deep");
             Link("../real/deep", path("links/deep"));
             Link("../R.mdb", path("real/deep/L.mdb"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(path("links")).removeRecursively();
        QDir(path("real")).removeRecursively();
        QDir(folder()).mkpath("links");
        QDir(folder()).mkpath("real");
        SetProjectName("Old");
        WriteProjectFile(work_, real);
        QFile::setPermissions(
            real, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup);
        c.makeLinks();
        const QStringList links =
            QDir(path("links"))
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot);
        std::map<QString, QString> before;
        for (const QString& l : links) before[l] = LinkText(path("links/" + l));

        SetProjectName("Saved Through A Link");
        WriteProjectFile(work_, c.link);
        for (const auto& [name, text] : before)
            EXPECT_EQ(LinkText(path("links/" + name)), text) << name.toStdString();
        EXPECT_EQ(
            QDir(path("links"))
                .entryList(QDir::AllEntries | QDir::System | QDir::Hidden | QDir::NoDotAndDotDot),
            links);
        EXPECT_EQ(QDir(path("real")).entryList(QDir::Files | QDir::Hidden), QStringList({"R.mdb"}));
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(real).constData(), &st), 0);
        EXPECT_EQ(st.st_mode & 07777, 0640u);
        SetProjectName("Other");
        CopyProjectIn(work_, real);
        EXPECT_EQ(ProjectName(), "Saved Through A Link");
    }
}

// A dangling link makes the file it names where that file's folder exists, and the link
// stays; a missing folder, a loop of links or a chain longer than the system follows is
// refused and makes nothing.
TEST_F(ProjectStoreTest, ADanglingLinkMakesTheFileItNamesAndALoopIsRefused) {
    QDir(folder()).mkpath("links");
    QDir(folder()).mkpath("real");
    Link("../real/new.mdb", path("links/new.mdb"));
    SetProjectName("Made Through A Link");
    WriteProjectFile(work_, path("links/new.mdb"));
    EXPECT_EQ(LinkText(path("links/new.mdb")), "../real/new.mdb");
    CopyProjectIn(work_, path("real/new.mdb"));
    EXPECT_EQ(ProjectName(), "Made Through A Link");

    Link("../gone/p.mdb", path("links/gone.mdb"));
    Link("loop2.mdb", path("links/loop1.mdb"));
    Link("loop1.mdb", path("links/loop2.mdb"));
    Link("self.mdb", path("links/self.mdb"));
    // 41 links: chain0 -> chain1 -> ... -> chain40 -> a file to make.
    for (int i = 0; i <= 40; ++i) {
        Link(i < 40 ? QStringLiteral("chain%1.mdb").arg(i + 1) : QStringLiteral("../real/far.mdb"),
             path(QStringLiteral("links/chain%1.mdb").arg(i)));
    }
    struct Case {
        QString link;
        QString reason;
    };
    const Case cases[] = {
        {"gone.mdb", "its folder does not exist"},
        {"loop1.mdb", "its symbolic links lead round in a loop"},
        {"self.mdb", "its symbolic links lead round in a loop"},
        {"chain0.mdb", "it leads through more than 40 symbolic links"},
    };
    const QStringList entries =
        QDir(path("links")).entryList(QDir::AllEntries | QDir::System | QDir::Hidden);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link.toStdString());
        try {
            WriteProjectFile(work_, path("links/" + c.link));
            ADD_FAILURE() << "written";
        } catch (const ProjectFileError& e) {
            EXPECT_EQ(e.Reason(), c.reason);
            EXPECT_TRUE(e.Message().contains(c.link)) << e.what();
        }
        EXPECT_EQ(QDir(path("links")).entryList(QDir::AllEntries | QDir::System | QDir::Hidden),
                  entries);
        EXPECT_EQ(QDir(path("real")).entryList(QDir::Files | QDir::Hidden),
                  QStringList({"new.mdb"}));
    }
    // One link fewer is followed.
    WriteProjectFile(work_, path("links/chain1.mdb"));
    EXPECT_EQ(CheckProjectFile(path("real/far.mdb")), std::nullopt);
}

// The checks of the file written are those of the file a link names: a link in a folder
// nobody may write into saves into the writable folder of its file.
TEST_F(ProjectStoreTest, ALinkInAReadOnlyFolderSavesIntoItsFilesFolder) {
    QDir(folder()).mkpath("ro");
    QDir(folder()).mkpath("rw");
    const QString real = path("rw/R.mdb");
    WriteProjectFile(work_, real);
    Link(real, path("ro/L.mdb"));
    const auto all = QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                     QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                     QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    const auto readOnly = QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                          QFileDevice::ExeGroup | QFileDevice::ReadOther | QFileDevice::ExeOther;
    // Another user than root, whom folder permissions bind, saves: the folders as they
    // are for a user in a shared tree, the file the user's own.
    QFile::setPermissions(folder(), readOnly | QFileDevice::WriteOwner);
    QFile::setPermissions(path("rw"), all);
    QFile::setPermissions(path("ro"), readOnly);
    const uid_t nobody = 65534;
    if (::geteuid() == 0) {
        ASSERT_EQ(::chown(QFile::encodeName(real).constData(), nobody, 65534), 0);
    }
    SetProjectName("Saved By Another User");
    std::fflush(nullptr);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (::geteuid() == 0 &&
            (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(nobody) != 0))
            ::_exit(3);
        try {
            WriteProjectFile(work_, path("ro/L.mdb"));
        } catch (const ProjectFileError& e) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(e.Reason()), e.what());
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = -1;
    ::waitpid(child, &status, 0);
    QFile::setPermissions(path("ro"), all);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save's failure is printed above";
    EXPECT_EQ(LinkText(path("ro/L.mdb")), real);
    EXPECT_EQ(QDir(path("rw")).entryList(QDir::Files | QDir::Hidden), QStringList({"R.mdb"}));
    CopyProjectIn(work_, real);
    EXPECT_EQ(ProjectName(), "Saved By Another User");
}

TEST_F(ProjectStoreTest, FolderWhereNoFileCanBeMadeFailsCleanly) {
    // Not even root can create files here.
    const QString target = "/proc/orvalen-project.mdb";
    try {
        WriteProjectFile(work_, target);
        ADD_FAILURE() << "written into /proc";
    } catch (const ProjectFileError& e) {
        EXPECT_EQ(e.Reason(), "its folder cannot be written to");
        EXPECT_TRUE(e.Message().contains("/proc")) << e.what();
    }
    EXPECT_FALSE(QFileInfo::exists(target));
    EXPECT_EQ(QDir("/proc").entryList({".orvalen-project.mdb*"}, QDir::Files | QDir::Hidden),
              QStringList());
    EXPECT_EQ(work_.TransactionDepth(), 0);
}

// A full disk is told by the engine's result code, whatever its text, and names the folder
// of the working copy; other failures give the engine's reason.
TEST_F(ProjectStoreTest, AWorkingCopyWriteFailureIsToldByTheEnginesCode) {
    const QString work = path(kWorkFileName);
    const QString full = "the working file could not be written: the disk holding " +
                         QFileInfo(work).absolutePath() + " is full";
    const QString other =
        "the working file in " + QFileInfo(work).absolutePath() + " could not be written";
    struct Case {
        int code;
        const char* text;
        QString reason;
    };
    const std::vector<Case> cases = {
        {SQLITE_FULL, "SQL failed: UPDATE ...: database or disk is full", full},
        {SQLITE_FULL | (1 << 8), "SQL failed: COMMIT", full},
        {SQLITE_IOERR_WRITE, "SQL failed: COMMIT: disk I/O error", other + ": disk I/O error"},
        {0, "Cannot write: database or disk is full", other},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const ProjectFileError e = WorkingCopyWriteError(DbError(c.text, c.code), work);
        EXPECT_EQ(e.Reason(), c.reason);
        EXPECT_EQ(e.Message(), c.text);
    }
}

TEST_F(ProjectStoreTest, SecondLockHolderIsRefused) {
    WorkingCopyLock first;
    ASSERT_TRUE(first.Acquire(workPath_)) << first.ErrorText().toStdString();
    WorkingCopyLock second;
    EXPECT_FALSE(second.Acquire(workPath_));
    EXPECT_TRUE(second.ErrorText().contains(workPath_));

    // Another process.
    auto childAcquires = [this] {
        const pid_t pid = ::fork();
        if (pid == 0) {
            WorkingCopyLock lock;
            ::_exit(lock.Acquire(workPath_) ? 0 : 1);
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    };
    EXPECT_FALSE(childAcquires());
    first.Release();
    EXPECT_TRUE(childAcquires());
    EXPECT_TRUE(second.Acquire(workPath_));
}

TEST_F(ProjectStoreTest, ReservedPathsAreFoundThroughOtherSpellings) {
    QDir(folder()).mkdir("sub");
    ASSERT_TRUE(QFile::link(templatePath_, path("sub/link.mdb")));
    ASSERT_TRUE(QFile::link(folder(), path("sub/dirlink")));
    Link("link.mdb", path("sub/linklink.mdb"));
    // Links naming no file yet, as a save would make it.
    Link("../VORNTMP.mdb-journal", path("sub/journal.mdb"));
    Link(path("sub/dirlink/VORNTMP.mdb.lock"), path("sub/lock.mdb"));
    ASSERT_EQ(::link(QFile::encodeName(workPath_).constData(),
                     QFile::encodeName(path("hard.mdb")).constData()),
              0);
    const QString saved = QDir::currentPath();
    QDir::setCurrent(path("sub"));
    struct Case {
        QString path;
        ReservedFile expected;
    };
    const std::vector<Case> cases = {
        {templatePath_, ReservedFile::Template},
        {templatePath_.toUpper(), ReservedFile::Template},
        {"../VORN.mdb", ReservedFile::Template},
        {"../sub/../vorn.MDB", ReservedFile::Template},
        {"link.mdb", ReservedFile::Template},
        {"linklink.mdb", ReservedFile::Template},
        {"journal.mdb", ReservedFile::WorkingCopy},
        {path("sub/lock.mdb"), ReservedFile::WorkingCopy},
        {"dirlink/VORNTMP.mdb", ReservedFile::WorkingCopy},
        {workPath_, ReservedFile::WorkingCopy},
        {path("hard.mdb"), ReservedFile::WorkingCopy},
        {workPath_ + ".lock", ReservedFile::WorkingCopy},
        {path("VORN2.mdb"), ReservedFile::None},
        {"../new/VORN.mdb", ReservedFile::None},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReservedProjectFile(c.path, templatePath_, workPath_), c.expected)
            << c.path.toStdString();
    }
    EXPECT_FALSE(IsReservedProjectPath(path("other.mdb"), templatePath_, workPath_));
    QDir::setCurrent(saved);
}

}  // namespace
}  // namespace orv
