// The project database engine: database files, SQL statements, table recordsets and whole
// table copies between files. Files are SQLite databases; every failure throws DbError.
#pragma once

#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

struct sqlite3;
struct sqlite3_value;

namespace orv {

// A database operation that failed; the message says which one and why.
class DbError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
    explicit DbError(const QString& message, int code = 0)
        : std::runtime_error(message.toStdString()), code_(code) {}
    QString Message() const { return QString::fromStdString(what()); }
    // The engine's extended result code when the engine refused (SQLITE_BUSY, ...); 0 for
    // failures found outside it.
    int Code() const { return code_; }

  private:
    int code_ = 0;
};

namespace detail {
struct Connection;
}

// One column of a table: its name and its declared type ("TEXT", "DOUBLE", ...).
struct ColumnInfo {
    QString name;
    QString type;
    bool IsText() const;
};

// The rows of a query, each with one value for each of its columns.
struct QueryResult {
    QStringList columns;
    std::vector<QVariantList> rows;
    // The type each column was declared with, where the query asked for them; empty for a
    // column that stands for no table column.
    QStringList types;
    bool operator==(const QueryResult&) const = default;
};

// One value as the engine stores it, taken out of a query so that it outlives it: its
// storage class and its bytes. Bound as a parameter it is stored again as it was (but for
// the column's affinity), a text whose bytes are no UTF-8 included, which a QString would
// not keep. A default one is null.
struct StoredValue {
    std::shared_ptr<sqlite3_value> value;
};
using StoredValues = std::vector<StoredValue>;

// An open database file. Copies share the same connection; Close ends it for all of them.
// What a connection that writes deletes is overwritten with zeros (secure_delete), whatever
// the engine's build default: no copy of the file's pages carries it.
class Database {
  public:
    enum class Mode { ReadWrite, ReadOnly };

    Database() = default;

    // Opens an existing database file, shared, for reading and writing (or only reading).
    // Throws DbError when the file is missing or is no database.
    static Database Open(const QString& path, Mode mode = Mode::ReadWrite);
    // Whether Open would open the file for reading: its header read as Open reads it, under
    // the same lock and with the same look for another program's unfinished changes, but not
    // its tables' definitions. Throws what Open would.
    static void CheckOpens(const QString& path);
    // Creates a new empty database file; throws DbError when the path exists already.
    static Database Create(const QString& path);

    bool IsOpen() const;
    QString Path() const;
    void Close();

    // Runs one or more SQL statements. The form "DELETE * FROM T" is read as "DELETE FROM T".
    void Execute(const QString& sql);
    // One statement with its parameters ?1, ?2, ... bound to `params`, run to its end.
    void Execute(const QString& sql, const QVariantList& params);
    void Execute(const QString& sql, const StoredValues& params);
    // "INSERT INTO table VALUES (...)" with the values in column order, without column names.
    void InsertRow(const QString& table, const QVariantList& values);
    // The first column of the first row of a query; a null QVariant when there is no row.
    QVariant QueryValue(const QString& sql, const QVariantList& params = {});
    // Every row of a query, with its column names; with `stored`, also each value as the
    // engine stores it, row by row.
    QueryResult Query(const QString& sql, std::vector<StoredValues>* stored = nullptr);
    // At most the first `maxRows` rows of a query, with its column names and declared types;
    // the query runs no further than that.
    QueryResult QueryTyped(const QString& sql, int maxRows,
                           std::vector<StoredValues>* stored = nullptr);
    int64_t RowCount(const QString& table);

    // The user tables, in the order they were created: no names beginning "sqlite_" or "MS".
    QStringList TableNames();
    bool HasTable(const QString& table);
    std::vector<ColumnInfo> Columns(const QString& table);
    QStringList ColumnNames(const QString& table);
    // CREATE TABLE with these columns, in this order, in the main database or in `schema`.
    void CreateTable(const QString& table, const std::vector<ColumnInfo>& columns,
                     const QString& schema = QStringLiteral("main"));

    // Writes to `schema` without waiting for the disk: a commit does not sync, and the
    // rollback journal stays in memory, so a failed transaction still rolls back. Only a
    // crash of the program or of the machine can then damage the file: for files that are
    // made afresh at every start, or flushed to disk and checked as a whole before use.
    void WriteWithoutSync(const QString& schema = QStringLiteral("main"));

    // Nested transactions (savepoints). Rollback undoes everything since the matching Begin.
    void BeginTransaction();
    void Commit();
    void Rollback();
    int TransactionDepth() const;

    // Makes another existing database file (an empty file serves as a new database)
    // reachable in SQL under `alias` ("src"."T"), for reading and writing. An attachment
    // cannot begin inside a transaction.
    void Attach(const QString& path, const QString& alias);
    void Detach(const QString& alias);

    // Makes each table of the main database anew in an attached one, with its columns and
    // their declared types, and copies its rows, in one batch of statements: a change of
    // the schema between them costs no statement a second preparation.
    void CopyTablesToAttached(const QString& alias, const QStringList& tables);
    // Writes these tables into the empty file `path` as CopyTablesToAttached makes them in a
    // new database there, without waiting for the disk (WriteWithoutSync); with
    // `maxPageCount` above 0 the file holds at most that many pages, and a copy that needs
    // more fails as a full disk (SQLITE_FULL). When the main database holds these tables
    // and nothing else, each as CreateTable makes it, its rows numbered from 1, with a new
    // file's page size, encoding and auto-vacuum, its pages are copied as they stand, which
    // prepares no statement per table; the header's application_id and user_version are
    // then a new file's. Not inside a transaction.
    void WriteTablesToNewFile(const QString& path, const QStringList& tables, int maxPageCount = 0);

    sqlite3* Handle() const;
    // Counts every row change on this connection; recordsets use it to notice SQL writes.
    int64_t ChangeCount() const;

  private:
    explicit Database(std::shared_ptr<detail::Connection> connection);
    // At most `maxRows` rows of a query, with its column names, their declared types when
    // asked, and the values as stored where `stored` is given.
    QueryResult Read(const QString& sql, int maxRows, bool withTypes,
                     std::vector<StoredValues>* stored);
    // A connection to the file at `path`, after a first read with `sql`.
    static Database OpenAndRead(const QString& path, int flags, const QString& sql);
    detail::Connection& Conn() const;
    std::shared_ptr<detail::Connection> conn_;
    friend class Recordset;
};

// Detaches on scope exit.
class Attachment {
  public:
    Attachment(Database& db, const QString& path, const QString& alias);
    ~Attachment();
    Attachment(const Attachment&) = delete;
    Attachment& operator=(const Attachment&) = delete;

  private:
    Database db_;
    QString alias_;
};

// Rolls back on scope exit unless committed.
class Transaction {
  public:
    explicit Transaction(Database& db);
    ~Transaction();
    void Commit();
    Transaction(const Transaction&) = delete;
    Transaction& operator=(const Transaction&) = delete;

  private:
    Database db_;
    bool open_ = true;
};

// A table-type recordset on one table: a current row, read and written by field name. It
// sees the rows that SQL on the same database deletes and inserts; MoveFirst puts it on the
// table's first row.
class Recordset {
  public:
    Recordset() = default;
    Recordset(Database& db, const QString& table);

    const QString& Table() const { return table_; }
    const QStringList& FieldNames() const { return names_; }
    bool HasField(const QString& name) const;

    void MoveFirst();
    // No current row: the table is empty or the current row was deleted.
    bool IsEmpty();

    // The current row's value (the pending value while editing). DbError when the name is
    // no column or there is no current row.
    QVariant Field(const QString& name);
    // The value as text or as a number; DbError on Null, and Number on a text that is no
    // number.
    QString Text(const QString& name);
    double Number(const QString& name);

    // Edit, SetField by name (converted to the column's kind), Update writes the row: the
    // fields set to other values than they hold, the others stay as stored.
    void Edit();
    void SetField(const QString& name, const QVariant& value);
    void Update();
    void CancelUpdate();
    bool IsEditing() const { return editing_; }

  private:
    int Index(const QString& name) const;
    void Load();
    QVariant Convert(int index, const QVariant& value) const;

    Database db_;
    QString table_;
    QStringList names_;
    std::vector<bool> isText_;
    QHash<QString, int> byName_;
    QHash<QString, int> byLowerName_;
    std::optional<int64_t> rowid_;
    std::vector<QVariant> row_;
    bool loaded_ = false;
    int64_t loadedAt_ = -1;
    bool editing_ = false;
    std::vector<QVariant> pending_;
    std::vector<bool> changed_;
};

// Quotes a table or column name for SQL.
QString QuoteName(const QString& name);

}  // namespace orv
