// The database engine: opening files, statements, recordsets and copies by column name.
#include "platform/database/database.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "support/temp_folder.h"

namespace orv {
namespace {

class DatabaseTest : public test::TempFolderTest {
  protected:
    void SetUp() override {
        db_ = Database::Create(path("a.mdb"));
        db_.Execute("CREATE TABLE T (Name TEXT, Year DOUBLE, Cost DOUBLE)");
        db_.InsertRow("T", {"Fog Seal", 5, 12.5});
    }
    Database db_;
};

TEST_F(DatabaseTest, OpenRefusesWhatIsNoDatabase) {
    QFile text(path("notes.mdb"));
    ASSERT_TRUE(text.open(QIODevice::WriteOnly));
    text.write(QByteArray(4096, 'x'));
    text.close();
    QDir(folder()).mkdir("dir.mdb");
    // Open, and the check whether it would open for reading, refuse the same.
    for (const QString name : {"notes.mdb", "missing.mdb", "dir.mdb"}) {
        try {
            Database::Open(path(name));
            ADD_FAILURE() << name.toStdString() << " opened";
        } catch (const DbError& e) {
            EXPECT_TRUE(e.Message().contains(name)) << e.what();
        }
        EXPECT_THROW(Database::CheckOpens(path(name)), DbError) << name.toStdString();
    }
    EXPECT_NO_THROW(Database::CheckOpens(path("a.mdb")));
    EXPECT_FALSE(QFile::exists(path("missing.mdb")));
    EXPECT_THROW(Database::Create(path("a.mdb")), DbError);
}

TEST_F(DatabaseTest, ExecuteReadsTheJetDeleteFormAndInsertIsPositional) {
    db_.Execute("DELETE * FROM T");
    EXPECT_EQ(db_.RowCount("T"), 0);
    db_.Execute("INSERT INTO T VALUES( 'Blade',0,100)");
    EXPECT_EQ(db_.RowCount("T"), 1);
    EXPECT_THROW(db_.InsertRow("T", {"Blade", 0}), DbError);
    EXPECT_THROW(db_.InsertRow("T", {"Blade", 0, 1, 2}), DbError);
    EXPECT_THROW(db_.Execute("DELETE * FROM Missing"), DbError);
}

TEST_F(DatabaseTest, TableNamesPassOverSystemTables) {
    for (const QString t : {"MSysObjects", "MsUser", "msLower", "Seq"}) {
        db_.Execute(QString("CREATE TABLE %1 (x DOUBLE)").arg(t));
    }
    db_.Execute("CREATE TABLE Auto (id INTEGER PRIMARY KEY AUTOINCREMENT)");
    db_.Execute("INSERT INTO Auto DEFAULT VALUES");  // makes sqlite_sequence
    EXPECT_EQ(db_.TableNames(), QStringList({"T", "MsUser", "msLower", "Seq", "Auto"}));
    EXPECT_EQ(db_.ColumnNames("T"), QStringList({"Name", "Year", "Cost"}));
}

TEST_F(DatabaseTest, RecordsetReadsFieldsByNameAndFailsLoudlyOnAnotherName) {
    Recordset rs(db_, "T");
    EXPECT_EQ(rs.Text("Name"), "Fog Seal");
    EXPECT_EQ(rs.Number("year"), 5);  // names are not case-sensitive
    EXPECT_EQ(rs.Field("Cost"), QVariant(12.5));
    try {
        rs.Field("Depth");
        ADD_FAILURE() << "no error";
    } catch (const DbError& e) {
        EXPECT_TRUE(e.Message().contains("Depth")) << e.what();
    }
}

TEST_F(DatabaseTest, RecordsetSeesRowsReplacedBySqlOnceMovedFirst) {
    Recordset rs(db_, "T");
    EXPECT_EQ(rs.Text("Name"), "Fog Seal");
    db_.Execute("DELETE * FROM T");
    EXPECT_THROW(rs.Field("Name"), DbError);  // its row is gone
    db_.InsertRow("T", {"Blade", 1, 2});
    rs.MoveFirst();
    EXPECT_EQ(rs.Text("Name"), "Blade");
    db_.Execute("DELETE FROM T");
    rs.MoveFirst();
    EXPECT_TRUE(rs.IsEmpty());
    EXPECT_THROW(rs.Field("Name"), DbError);
    EXPECT_THROW(rs.Edit(), DbError);
}

TEST_F(DatabaseTest, EditSetFieldUpdateWritesTheRowInPlace) {
    Recordset rs(db_, "T");
    Recordset other(db_, "T");
    EXPECT_EQ(other.Number("Year"), 5);  // cached
    EXPECT_THROW(rs.SetField("Year", 7), DbError);
    EXPECT_THROW(rs.Update(), DbError);
    rs.Edit();
    rs.SetField("Year", 7.0);
    EXPECT_EQ(rs.Number("Year"), 7);     // the pending value
    EXPECT_EQ(other.Number("Year"), 5);  // not stored yet
    rs.SetField("Name", 20.0);           // a number written to a text column
    EXPECT_EQ(rs.Field("Name"), QVariant(QString("20")));
    EXPECT_THROW(rs.SetField("Cost", "abc"), DbError);
    EXPECT_THROW(rs.SetField("Depth", 1), DbError);
    rs.SetField("Cost", " 3.5");  // a text that is a number
    rs.Update();
    EXPECT_FALSE(rs.IsEditing());
    EXPECT_EQ(other.Number("Year"), 7);
    EXPECT_EQ(other.Text("Name"), "20");
    EXPECT_EQ(other.Number("Cost"), 3.5);
    EXPECT_EQ(db_.RowCount("T"), 1);
}

// A field set to the value it holds, as last read, stays as stored: a text of bytes that
// are no UTF-8 reads with U+FFFD in their place and keeps its bytes until it is changed.
// A field the engine changed since it was read is written.
TEST_F(DatabaseTest, UpdateWritesOnlyTheFieldsSetToAnotherValue) {
    db_.Execute("UPDATE T SET Name = CAST(X'436166E9' AS TEXT)");
    const auto stored = [this] {
        return db_.QueryValue("SELECT hex(Name) || ' ' || Year FROM T").toString().toStdString();
    };
    Recordset rs(db_, "T");
    const QString read = rs.Text("Name");
    EXPECT_EQ(read, QString::fromUtf8("Caf\xEF\xBF\xBD"));
    rs.Edit();
    rs.SetField("Name", read);
    rs.SetField("Year", 5);
    rs.Update();
    EXPECT_EQ(stored(), "436166E9 5.0");

    rs.Edit();
    rs.SetField("Name", "Café");
    rs.SetField("Name", read);  // set back before the update
    rs.Update();
    EXPECT_EQ(stored(), "436166E9 5.0");

    rs.Edit();
    db_.Execute("UPDATE T SET Year = 9");
    rs.SetField("Year", 5);  // the value read at Edit, no longer the stored one
    rs.SetField("Name", "Café");
    rs.Update();
    EXPECT_EQ(stored(), "436166C3A9 5.0");
}

TEST_F(DatabaseTest, NullAndTextThatIsNoNumberFailToConvert) {
    db_.Execute("UPDATE T SET Name = NULL, Year = 'soon'");
    Recordset rs(db_, "T");
    EXPECT_TRUE(rs.Field("Name").isNull());
    EXPECT_THROW(rs.Text("Name"), DbError);
    EXPECT_THROW(rs.Number("Year"), DbError);
}

TEST_F(DatabaseTest, RollbackUndoesANestedTransaction) {
    Recordset rs(db_, "T");
    db_.BeginTransaction();
    db_.Execute("UPDATE T SET Year = 1");
    {
        Transaction inner(db_);
        db_.Execute("UPDATE T SET Year = 2");
        EXPECT_EQ(rs.Number("Year"), 2);
    }  // rolled back
    EXPECT_EQ(rs.Number("Year"), 1);
    db_.Rollback();
    EXPECT_EQ(rs.Number("Year"), 5);
    EXPECT_EQ(db_.TransactionDepth(), 0);
}

// Without syncs the journal stays in memory, and a transaction still rolls back.
TEST_F(DatabaseTest, WritingWithoutSyncKeepsNoJournalFileAndStillRollsBack) {
    db_.WriteWithoutSync();
    EXPECT_EQ(db_.QueryValue("PRAGMA synchronous").toInt(), 0);
    Recordset rs(db_, "T");
    {
        Transaction tx(db_);
        db_.Execute("UPDATE T SET Year = 1");
        db_.InsertRow("T", {"Chip Seal", 7, 3.5});
        EXPECT_FALSE(QFile::exists(path("a.mdb-journal")));
    }  // rolled back
    EXPECT_EQ(rs.Number("Year"), 5);
    EXPECT_EQ(db_.RowCount("T"), 1);

    // An attached file is set on its own.
    Database::Create(path("b.mdb")).Close();
    db_.Attach(path("b.mdb"), "b");
    EXPECT_EQ(db_.QueryValue("PRAGMA b.journal_mode").toString(), "delete");
    db_.WriteWithoutSync("b");
    EXPECT_EQ(db_.QueryValue("PRAGMA b.journal_mode").toString(), "memory");
    EXPECT_EQ(db_.QueryValue("PRAGMA b.synchronous").toInt(), 0);
}

// What a database file holds: its header's own numbers, its schema's entries and every
// table's rows, each with its rowid; not where the pages lie.
QStringList Contents(const QString& file) {
    Database db = Database::Open(file, Database::Mode::ReadOnly);
    QStringList out;
    for (const QString pragma :
         {"application_id", "user_version", "page_size", "encoding", "auto_vacuum"}) {
        out << pragma + "=" + db.QueryValue("PRAGMA " + pragma).toString();
    }
    const QueryResult schema =
        db.Query("SELECT rowid, type, name, tbl_name, sql FROM sqlite_master ORDER BY rowid");
    for (const QVariantList& row : schema.rows) {
        QStringList fields;
        for (const QVariant& v : row) fields << v.toString();
        out << fields.join('|');
        if (row[1].toString() != "table") continue;
        for (const QVariantList& values :
             db.Query("SELECT rowid, * FROM " + QuoteName(row[2].toString())).rows) {
            QStringList shown;
            for (const QVariant& v : values) shown << v.typeName() + (":" + v.toString());
            out << shown.join('|');
        }
    }
    db.Close();
    return out;
}

// Writing tables into a new file gives what copying them into a new file by SQL gives; the
// pages are copied as they stand (the dropped table's free page comes along) only where
// nothing tells the two apart, also where the same tables were written as pages before.
TEST_F(DatabaseTest, TablesWrittenToANewFileHoldWhatAnSqlCopyWrites) {
    struct Case {
        const char* what;
        const char* sql;
        bool pages;
    };
    const Case cases[] = {
        {"tables as CreateTable makes them", "", true},
        {"numbers in the header", "PRAGMA user_version = 7", true},
        {"more rows", "INSERT INTO U VALUES ('b', 2)", true},
        {"a table of another form", "CREATE TABLE V (X TEXT)", false},
        {"a column constraint", "CREATE TABLE \"V\" (\"X\" TEXT NOT NULL DEFAULT 'x')", false},
        {"a system table", "CREATE TABLE \"MSysV\" (\"X\" TEXT)", false},
        {"an index", "CREATE INDEX IxName ON U (Name)", false},
        {"a view", "CREATE VIEW W AS SELECT * FROM U", false},
        {"a row numbered past the count",
         "INSERT INTO U VALUES ('b', 2); DELETE FROM U WHERE Year = 1", false},
        {"another page size", "PRAGMA page_size = 1024; VACUUM", false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString source = path(QString("source%1.mdb").arg(n));
        const QString written = path(QString("written%1.mdb").arg(n));
        const QString copied = path(QString("copied%1.mdb").arg(n++));
        Database db = Database::Create(source);
        db.WriteWithoutSync();
        db.CreateTable("U", {{"Name", "TEXT"}, {"Year", "DOUBLE"}});
        db.InsertRow("U", {"a", 1});
        db.Execute("CREATE TABLE Gone (X TEXT); DROP TABLE Gone");
        const QString before = path(QString("before%1.mdb").arg(n));
        for (const QString& file : {before, written, copied}) {
            QFile empty(file);
            ASSERT_TRUE(empty.open(QIODevice::WriteOnly));
        }
        db.WriteTablesToNewFile(before, db.TableNames());
        if (*c.sql) db.Execute(c.sql);
        db.WriteTablesToNewFile(written, db.TableNames());
        {
            Attachment out(db, copied, "out");
            db.WriteWithoutSync("out");
            Transaction tx(db);
            db.CopyTablesToAttached("out", db.TableNames());
            tx.Commit();
        }
        db.Close();
        EXPECT_EQ(Contents(written), Contents(copied));
        Database file = Database::Open(written, Database::Mode::ReadOnly);
        EXPECT_EQ(file.QueryValue("PRAGMA freelist_count").toInt() > 0, c.pages);
    }
}

// Values read as stored and bound again are stored as they were: the same storage class
// and bytes, where the values read as QVariants are not.
TEST_F(DatabaseTest, StoredValuesAreWrittenAgainAsTheyWere) {
    db_.Execute(
        "CREATE TABLE Any (v); INSERT INTO Any VALUES (CAST(X'436166E9' AS TEXT)),"
        "(CAST(X'EDA080' AS TEXT)), (X'00FF'), (7), (2.5), (NULL), ('Straße')");
    db_.Execute("CREATE TABLE Copy (v)");
    const QString bytes = "SELECT typeof(v) || ':' || hex(v) FROM %1 ORDER BY rowid";
    std::vector<StoredValues> rows;
    const QueryResult read = db_.Query("SELECT v FROM Any ORDER BY rowid", &rows);
    ASSERT_EQ(rows.size(), read.rows.size());
    for (const StoredValues& row : rows) db_.Execute("INSERT INTO Copy VALUES (?1)", row);
    EXPECT_EQ(db_.Query(bytes.arg("Copy")), db_.Query(bytes.arg("Any")));
    EXPECT_EQ(db_.Query(bytes.arg("Copy")).rows.at(1), QVariantList({"text:EDA080"}));

    db_.Execute("DELETE FROM Copy");
    for (const QVariantList& row : read.rows) db_.Execute("INSERT INTO Copy VALUES (?1)", row);
    EXPECT_NE(db_.Query(bytes.arg("Copy")), db_.Query(bytes.arg("Any")));
}

// A batch of statements does the same each time it runs on one connection: each of its
// statements runs, however the first run prepared and kept them.
TEST_F(DatabaseTest, ABatchRunTwiceDoesWhatItDidOnce) {
    const QString batch =
        "DELETE FROM T; INSERT INTO T VALUES ('Blade', 1, 2); UPDATE T SET Cost = Cost + 1";
    const QString all = "SELECT * FROM T";
    db_.Execute(batch);
    const QueryResult once = db_.Query(all);
    EXPECT_EQ(once.rows, std::vector<QVariantList>({{"Blade", 1.0, 3.0}}));
    db_.Execute(batch);
    EXPECT_EQ(db_.Query(all), once);

    // The table copy of a save, twice into files attached in turn under one name.
    for (const QString name : {"first.mdb", "second.mdb"}) {
        QFile(path(name)).open(QIODevice::WriteOnly);
        Attachment out(db_, path(name), "out");
        db_.CopyTablesToAttached("out", {"T"});
        EXPECT_EQ(db_.Query("SELECT * FROM out.T"), once) << name.toStdString();
    }
}

TEST_F(DatabaseTest, ClosedDatabaseFailsEveryCall) {
    Recordset rs(db_, "T");
    db_.Close();
    EXPECT_FALSE(db_.IsOpen());
    EXPECT_THROW(db_.Execute("DELETE FROM T"), DbError);
    EXPECT_THROW(rs.MoveFirst(), DbError);
}

// How many of this process's open files are `file`.
int OpenHandles(const QString& file) {
    const QString target = QFileInfo(file).canonicalFilePath();
    int n = 0;
    for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::Files | QDir::System))
        if (fd.symLinkTarget() == target) ++n;
    return n;
}

// A statement is prepared once and used again: each use sees the tables and the files as
// they are then, a failed one leaves nothing behind, and a close lets go of the file.
TEST_F(DatabaseTest, StatementsUsedAgainFollowTablesFilesAndFailures) {
    const QString all = "SELECT * FROM T";
    ASSERT_EQ(db_.Query(all).columns, QStringList({"Name", "Year", "Cost"}));
    db_.Execute("ALTER TABLE T ADD COLUMN Extra TEXT");
    QueryResult read = db_.Query(all);
    EXPECT_EQ(read.columns, QStringList({"Name", "Year", "Cost", "Extra"}));
    ASSERT_EQ(read.rows.size(), 1u);
    EXPECT_EQ(read.rows[0], QVariantList({"Fog Seal", 5.0, 12.5, QVariant()}));
    db_.Execute("DROP TABLE T; CREATE TABLE T (Cost DOUBLE, Name TEXT)");
    EXPECT_EQ(db_.Query(all).columns, QStringList({"Cost", "Name"}));

    // Files attached in turn under one name, made alike but for the order of their columns;
    // a typed query gives each column's declared type and stops at its first rows.
    struct File {
        const char* name;
        const char* sql;
        QueryResult expected;
        QStringList types;
    };
    const File files[] = {
        {"b.mdb",
         "CREATE TABLE S (x INTEGER, y); INSERT INTO S VALUES (1, 2); INSERT INTO S VALUES (5, 6)",
         {{"x", "y"}, {{1, 2}, {5, 6}}, {}},
         {"INTEGER", ""}},
        {"c.mdb",
         "CREATE TABLE S (y, x INTEGER); INSERT INTO S VALUES (3, 4); INSERT INTO S VALUES (7, 8)",
         {{"y", "x"}, {{3, 4}, {7, 8}}, {}},
         {"", "INTEGER"}},
    };
    for (const File& f : files) {
        Database::Create(path(f.name)).Execute(f.sql);
        Attachment source(db_, path(f.name), "src");
        EXPECT_EQ(db_.Query("SELECT * FROM src.S"), f.expected) << f.name;
        const QueryResult typed = db_.QueryTyped("SELECT * FROM src.S", 1);
        EXPECT_EQ(typed.columns, f.expected.columns) << f.name;
        EXPECT_EQ(typed.types, f.types) << f.name;
        EXPECT_EQ(typed.rows, std::vector<QVariantList>{f.expected.rows[0]}) << f.name;
        EXPECT_EQ(db_.QueryValue("SELECT count(*) FROM src.S WHERE x = ?1", {f.expected.rows[0][0]})
                      .toInt(),
                  f.name == QString("b.mdb") ? 1 : 0)
            << f.name;
    }

    // A step that fails is undone and the statement serves again.
    db_.Execute("CREATE TABLE U (k UNIQUE)");
    db_.InsertRow("U", {1});
    EXPECT_THROW(db_.InsertRow("U", {1}), DbError);
    db_.InsertRow("U", {2});
    EXPECT_EQ(db_.Query("SELECT k FROM U ORDER BY k").rows, std::vector<QVariantList>({{1}, {2}}));

    EXPECT_GT(OpenHandles(path("a.mdb")), 0);
    db_.Close();
    EXPECT_EQ(OpenHandles(path("a.mdb")), 0);
    db_ = Database::Open(path("a.mdb"));
    EXPECT_EQ(db_.Query("SELECT k FROM U ORDER BY k").rows, std::vector<QVariantList>({{1}, {2}}));
}

}  // namespace
}  // namespace orv
