/*
 * Wraps one SQLite connection behind Database. Opening makes a first read to tell a database from
 * another file. Execute and the queries borrow prepared statements from a per-connection cache
 * through Statement, which gives them back on scope exit. Transactions nest as named savepoints,
 * other files are attached under an alias, and chosen tables are written to a new file either by a
 * page backup or by copying rows through an attachment. detail::Connection is shared through a
 * pointer and holds the handle, the cache, the savepoint stack and a counter that ChangeCount adds
 * to SQLite's change total. Recordset uses that count to know when its loaded row is stale, and
 * gathers field edits that Update writes in one UPDATE. Attachment and Transaction are scope
 * guards whose destructors detach or roll back and swallow errors.
 */
#include "platform/database/database.h"

#include <sqlite3.h>

#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>
#include <limits>

namespace orv {

namespace detail {

// Every Database made from one connection holds this same object, so Close through any of them
// closes it for all, and Conn then throws for each.
struct Connection {
    sqlite3* db = nullptr;
    QString path;
    // Always equals the size of savepoints: BeginTransaction, Commit and Rollback change both
    // together.
    int depth = 0;           // open savepoints
    int64_t generation = 0;  // bumped by events that total_changes does not count
    // Only grows, so each savepoint name orv_N is new for the connection's life, even after
    // earlier ones are released.
    int64_t savepointSeq = 0;
    // Names of the open savepoints, innermost last; Commit and Rollback act on the last one.
    std::vector<QString> savepoints;
    // The prepared statements not in use, by their SQL: each is prepared once, reset after
    // every use, and finalized as the connection closes (an unfinalized one would keep the
    // file open).
    QHash<QString, sqlite3_stmt*> statements;
    // The main database's schema version when these tables were last found to be all it
    // holds, each as CreateTable makes it: while the version stays, so do they.
    std::optional<std::pair<int64_t, QStringList>> tablesAsMade;

    // Setting db to null makes a second Close, and the destructor after an explicit Close, do
    // nothing. A statement lent out to a live Statement is not in the hash at this point; its
    // Statement finalizes it later because the handles then differ.
    void Close() {
        for (sqlite3_stmt* st : std::as_const(statements)) sqlite3_finalize(st);
        statements.clear();
        if (db) sqlite3_close_v2(db);
        db = nullptr;
    }
    ~Connection() { Close(); }
};

}  // namespace detail

namespace {

// sqlite3_open_v2 leaves the handle null only when it could not allocate one, hence that text.
QString ErrorText(sqlite3* db) {
    return db ? QString::fromUtf8(sqlite3_errmsg(db)) : QStringLiteral("out of memory");
}

// A file name that SQLite reads as a URI: never taken as a URI by accident, and opened in
// `mode`.
QString UriFor(const QString& path, Database::Mode mode) {
    // Every character of the absolute path except '/' is percent-encoded, so '?', '#' or '%' in a
    // file name cannot be read as the URI's query, fragment or escapes; for example "/data/a b.db"
    // becomes "file:/data/a%20b.db".
    const QString absolute = QFileInfo(path).absoluteFilePath();
    QString uri =
        QStringLiteral("file:") + QString::fromLatin1(QUrl::toPercentEncoding(absolute, "/"));
    // mode=ro refuses writes and mode=rw opens only an existing file; OpenConnection turns rw into
    // rwc when it is asked to create.
    uri +=
        mode == Database::Mode::ReadOnly ? QStringLiteral("?mode=ro") : QStringLiteral("?mode=rw");
    return uri;
}

// At most this many statements are kept per connection; the rest are finalized after use.
constexpr qsizetype kCachedStatements = 128;

// Whether only blanks follow the first statement of a text.
bool OnlyBlanks(const char* tail) {
    while (*tail == ' ' || *tail == '\t' || *tail == '\n' || *tail == '\r') ++tail;
    // A trailing semicolon belongs to the first statement, so "SELECT 1; " counts as one
    // statement. A trailing comment is not blank, so such text is neither cached nor run by
    // Statement alone in Execute.
    return *tail == '\0';
}

// One SQL statement, taken from the connection's statements or prepared, and given back
// reset, its values unbound, on scope exit. A statement prepared before a change of the
// schema is prepared again by its next step.
class Statement {
  public:
    // take removes the cached statement, so a second Statement on the same SQL, while the first is
    // alive, prepares its own rather than sharing a handle.
    Statement(detail::Connection& conn, const QString& sql)
        : conn_(conn), db_(conn.db), stmt_(conn.statements.take(sql)), sql_(sql) {
        // A cached statement was a single one when it was stored, so single_ keeps its default.
        if (stmt_) return;
        const QByteArray text = sql.toUtf8();
        const char* tail = nullptr;
        if (sqlite3_prepare_v2(db_, text.constData(), int(text.size()), &stmt_, &tail) !=
            SQLITE_OK) {
            throw DbError(QStringLiteral("SQL failed: %1: %2").arg(sql, ErrorText(db_)),
                          sqlite3_extended_errcode(db_));
        }
        // No statement at all (blanks, comments) is none to keep.
        single_ = stmt_ && tail && OnlyBlanks(tail);
    }
    // Reset ends the statement's run so it keeps no read open, and clearing the bindings drops the
    // values bound, before the statement is cached or finalized.
    ~Statement() {
        if (!stmt_) return;
        sqlite3_reset(stmt_);
        sqlite3_clear_bindings(stmt_);
        // It is kept only while the connection still has the handle it was prepared on (Close
        // nulls it), when it held one statement, when the cache has fewer than 128 entries, and
        // when no twin was put back first.
        if (conn_.db == db_ && single_ && conn_.statements.size() < kCachedStatements &&
            !conn_.statements.contains(sql_)) {
            conn_.statements.insert(sql_, stmt_);
        } else {
            sqlite3_finalize(stmt_);
        }
    }
    // Whether the text holds this one statement and nothing after it.
    bool Single() const { return single_; }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // Indexes start at 1 as in SQLite. A null or invalid value binds NULL; bool and the integer
    // kinds bind as 64-bit integers, so true stores 1; float and double bind as reals.
    void Bind(int index, const QVariant& value) {
        int rc = SQLITE_OK;
        if (value.isNull() || !value.isValid()) {
            rc = sqlite3_bind_null(stmt_, index);
        } else {
            switch (value.typeId()) {
                case QMetaType::QString: {
                    const QByteArray text = value.toString().toUtf8();
                    // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the
                    // QByteArray dies at the end of this case.
                    rc = sqlite3_bind_text(stmt_, index, text.constData(), int(text.size()),
                                           SQLITE_TRANSIENT);
                    break;
                }
                case QMetaType::Bool:
                case QMetaType::Int:
                case QMetaType::UInt:
                case QMetaType::Short:
                case QMetaType::UShort:
                case QMetaType::LongLong:
                    rc = sqlite3_bind_int64(stmt_, index, value.toLongLong());
                    break;
                case QMetaType::Double:
                case QMetaType::Float:
                    rc = sqlite3_bind_double(stmt_, index, value.toDouble());
                    break;
                case QMetaType::QByteArray: {
                    const QByteArray bytes = value.toByteArray();
                    rc = sqlite3_bind_blob(stmt_, index, bytes.constData(), int(bytes.size()),
                                           SQLITE_TRANSIENT);
                    break;
                }
                // Any other type, a qulonglong or a date for instance, binds as the text
                // QVariant::toString gives it; a qulonglong 5 binds as "5".
                default: {
                    const QByteArray text = value.toString().toUtf8();
                    rc = sqlite3_bind_text(stmt_, index, text.constData(), int(text.size()),
                                           SQLITE_TRANSIENT);
                }
            }
        }
        if (rc != SQLITE_OK) {
            throw DbError(QStringLiteral("SQL failed: %1: %2").arg(sql_, ErrorText(db_)),
                          sqlite3_extended_errcode(db_));
        }
    }
    // Binds the copy that Stored took, so the value goes back with its storage class and bytes
    // unchanged; an empty pointer binds NULL.
    void Bind(int index, const StoredValue& value) {
        const int rc = value.value ? sqlite3_bind_value(stmt_, index, value.value.get())
                                   : sqlite3_bind_null(stmt_, index);
        if (rc != SQLITE_OK) {
            throw DbError(QStringLiteral("SQL failed: %1: %2").arg(sql_, ErrorText(db_)),
                          sqlite3_extended_errcode(db_));
        }
    }

    // True while a row is available.
    bool Step() {
        // Any other result, such as SQLITE_BUSY after the busy timeout or a constraint failure,
        // throws with the extended code.
        const int rc = sqlite3_step(stmt_);
        if (rc == SQLITE_ROW) return true;
        if (rc == SQLITE_DONE) return false;
        throw DbError(QStringLiteral("SQL failed: %1: %2").arg(sql_, ErrorText(db_)),
                      sqlite3_extended_errcode(db_));
    }

    // Integers come back as qlonglong, reals as double, text decoded from UTF-8 with its byte
    // count, so an embedded NUL is kept, and blobs as copied bytes; NULL gives an invalid
    // QVariant.
    QVariant Column(int index) const {
        switch (sqlite3_column_type(stmt_, index)) {
            case SQLITE_INTEGER:
                return QVariant(qlonglong(sqlite3_column_int64(stmt_, index)));
            case SQLITE_FLOAT:
                return QVariant(sqlite3_column_double(stmt_, index));
            case SQLITE_TEXT:
                return QVariant(QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(stmt_, index)),
                    sqlite3_column_bytes(stmt_, index)));
            case SQLITE_BLOB:
                return QVariant(
                    QByteArray(static_cast<const char*>(sqlite3_column_blob(stmt_, index)),
                               sqlite3_column_bytes(stmt_, index)));
            default:
                return QVariant();
        }
    }
    // The value as stored: its storage class and bytes, untouched by any conversion.
    StoredValue Stored(int index) const {
        // The duplicate outlives the next step and the reset. The shared pointer frees it with
        // sqlite3_value_free when its last holder goes.
        sqlite3_value* copy = sqlite3_value_dup(sqlite3_column_value(stmt_, index));
        if (!copy) throw DbError(QStringLiteral("SQL failed: %1: out of memory").arg(sql_));
        return {std::shared_ptr<sqlite3_value>(copy, sqlite3_value_free)};
    }
    int ColumnCount() const { return sqlite3_column_count(stmt_); }
    QString ColumnName(int index) const {
        return QString::fromUtf8(sqlite3_column_name(stmt_, index));
    }
    // A column made from an expression has no declared type and yields an empty string.
    QString ColumnDeclaredType(int index) const {
        return QString::fromUtf8(sqlite3_column_decltype(stmt_, index));
    }

  private:
    detail::Connection& conn_;
    // The handle the statement was prepared on, so the destructor can tell whether the connection
    // was closed or reopened since then.
    sqlite3* db_;
    sqlite3_stmt* stmt_ = nullptr;
    QString sql_;
    // Only a newly prepared statement can set this to false; a cached one was single when stored.
    bool single_ = true;
};

// "DELETE * FROM t" is not SQLite syntax, so the star is dropped, case-insensitively and only at
// the start of the text: "  delete * from Orders" becomes "  delete from Orders".
QString ReadDeleteStar(const QString& sql) {
    static const QRegularExpression deleteStar(QStringLiteral("^(\\s*DELETE)\\s+\\*\\s+(FROM\\s)"),
                                               QRegularExpression::CaseInsensitiveOption);
    QString out = sql;
    out.replace(deleteStar, QStringLiteral("\\1 \\2"));
    return out;
}

// Runs each statement of the text in turn, with no binding or caching. SQLite's own message is
// preferred and is freed with sqlite3_free.
void Exec(sqlite3* db, const QString& sql) {
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    if (rc != SQLITE_OK) {
        const QString text = message ? QString::fromUtf8(message) : ErrorText(db);
        sqlite3_free(message);
        throw DbError(QStringLiteral("SQL failed: %1: %2").arg(sql, text),
                      sqlite3_extended_errcode(db));
    }
}

std::shared_ptr<detail::Connection> OpenConnection(const QString& path, int flags) {
    // SQLite keeps no memory statistics, which would take a lock at each of the many
    // allocations preparing a statement over a wide table makes. A connection is used by
    // one thread at a time, so it needs no lock of its own either. Set before the first
    // connection; SQLite refuses it later, harmlessly.
    static const int unlocked = sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    (void)unlocked;
    // The path is stored absolute, so Path names the same file whatever the working directory
    // later becomes.
    auto conn = std::make_shared<detail::Connection>();
    conn->path = QFileInfo(path).absoluteFilePath();
    // A READONLY flag gives "?mode=ro", anything else "?mode=rw"; Create passes READWRITE|CREATE
    // and so gets "?mode=rwc".
    const Database::Mode mode =
        (flags & SQLITE_OPEN_READONLY) ? Database::Mode::ReadOnly : Database::Mode::ReadWrite;
    QString uri = UriFor(path, mode);
    if (flags & SQLITE_OPEN_CREATE)
        uri.replace(QStringLiteral("?mode=rw"), QStringLiteral("?mode=rwc"));
    // The URI's mode decides whether this file may be created; the connection itself may
    // create files, so that a project file can be attached and written through it.
    const int openFlags = flags | SQLITE_OPEN_URI | SQLITE_OPEN_NOMUTEX |
                          ((flags & SQLITE_OPEN_READWRITE) ? SQLITE_OPEN_CREATE : 0);
    // If this throws, conn is destroyed on the way out and its destructor closes any handle SQLite
    // filled in.
    const int rc = sqlite3_open_v2(uri.toUtf8().constData(), &conn->db, openFlags, nullptr);
    if (rc != SQLITE_OK) {
        const QString why = ErrorText(conn->db);
        throw DbError(QStringLiteral("Cannot open the database \"%1\": %2").arg(path, why),
                      conn->db ? sqlite3_extended_errcode(conn->db) : rc);
    }
    // Extended codes make DbError carry, for example, SQLITE_CONSTRAINT_UNIQUE rather than plain
    // SQLITE_CONSTRAINT.
    sqlite3_extended_result_codes(conn->db, 1);
    // A locked database is retried for up to 2000 ms before a statement fails with SQLITE_BUSY.
    sqlite3_busy_timeout(conn->db, 2000);
    // Deleted rows and freed pages are zeroed in every database of this connection, those
    // attached later too: a copy of the file's pages carries nothing deleted.
    if (flags & SQLITE_OPEN_READWRITE) {
        // As above, a throw here closes the handle when conn is destroyed.
        char* message = nullptr;
        if (sqlite3_exec(conn->db, "PRAGMA secure_delete = ON", nullptr, nullptr, &message) !=
            SQLITE_OK) {
            const QString why = message ? QString::fromUtf8(message) : ErrorText(conn->db);
            sqlite3_free(message);
            const int code = sqlite3_extended_errcode(conn->db);
            throw DbError(QStringLiteral("Cannot open the database \"%1\": %2").arg(path, why),
                          code);
        }
    }
    return conn;
}

}  // namespace

// For example "VARCHAR(50)", "NCHAR" and "LONGTEXT" count as text; "INTEGER", "REAL" and an empty
// type do not.
bool ColumnInfo::IsText() const {
    // SQLite's affinity rule: a declared type containing CHAR, CLOB or TEXT holds text.
    return type.contains(QLatin1String("CHAR"), Qt::CaseInsensitive) ||
           type.contains(QLatin1String("CLOB"), Qt::CaseInsensitive) ||
           type.contains(QLatin1String("TEXT"), Qt::CaseInsensitive);
}

// Inner quotes are doubled, so a"b becomes "a""b"; any name, even one with spaces or one that is a
// keyword, is then read as an identifier.
QString QuoteName(const QString& name) {
    QString quoted = name;
    quoted.replace(QLatin1Char('"'), QLatin1String("\"\""));
    return QLatin1Char('"') + quoted + QLatin1Char('"');
}

Database::Database(std::shared_ptr<detail::Connection> connection) : conn_(std::move(connection)) {}

// SQLite reads a file lazily: the first read tells a database from another file.
Database Database::OpenAndRead(const QString& path, int flags, const QString& sql) {
    // A folder is refused up front with its own message.
    if (QFileInfo(path).isDir()) {
        throw DbError(QStringLiteral("Cannot open the database \"%1\": it is a folder").arg(path));
    }
    Database db(OpenConnection(path, flags));
    try {
        // Only whether the read succeeds matters. A file that is no database fails here (typically
        // SQLITE_NOTADB) and is reported with that code.
        db.QueryValue(sql);
    } catch (const DbError& e) {
        // Closed before throwing, so no handle stays on the file.
        db.Close();
        throw DbError(QStringLiteral("\"%1\" is no database: %2").arg(path, e.Message()), e.Code());
    }
    return db;
}

Database Database::Open(const QString& path, Mode mode) {
    const int flags = mode == Mode::ReadOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
    // Counting the schema's entries forces SQLite to read and check the file's header and schema.
    return OpenAndRead(path, flags, QStringLiteral("SELECT count(*) FROM sqlite_master"));
}

void Database::CheckOpens(const QString& path) {
    // Opened read-only and closed at once: only the throw, or the lack of one, matters.
    OpenAndRead(path, SQLITE_OPEN_READONLY, QStringLiteral("PRAGMA schema_version")).Close();
}

Database Database::Create(const QString& path) {
    // An existing file, database or not, is never taken over as a new one.
    if (QFileInfo::exists(path)) {
        throw DbError(
            QStringLiteral("Cannot create the database \"%1\": the file exists").arg(path));
    }
    Database db(OpenConnection(path, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
    // Writing the header makes the file exist on disk as a database.
    db.Execute(QStringLiteral("PRAGMA application_id = 1330796108"));
    return db;
}

// Every operation except IsOpen, Path and Close goes through this, so any use after Close throws
// here instead of handing SQLite a null handle.
detail::Connection& Database::Conn() const {
    if (!conn_ || !conn_->db) throw DbError(QStringLiteral("The database is closed"));
    return *conn_;
}

bool Database::IsOpen() const { return conn_ && conn_->db; }
QString Database::Path() const { return conn_ ? conn_->path : QString(); }
sqlite3* Database::Handle() const { return Conn().db; }

// The shared object stays, so Path still answers after Close.
void Database::Close() {
    if (conn_) conn_->Close();
}

// total_changes64 counts the rows inserted, updated and deleted since the connection opened, and
// generation adds the other events. An Execute whose UPDATE changes 3 rows raises the value by 4.
// Neither part ever falls, so Recordset can test it for equality.
int64_t Database::ChangeCount() const {
    const detail::Connection& c = Conn();
    return sqlite3_total_changes64(c.db) + c.generation;
}

void Database::Execute(const QString& sql) {
    detail::Connection& c = Conn();
    // Raised before the statement runs, so even a statement that throws moves the count and makes
    // a Recordset reload.
    ++c.generation;
    // Only this unbound form rewrites DELETE *; the forms with parameters prepare the text as
    // given.
    const QString text = ReadDeleteStar(sql);
    {
        Statement st(c, text);
        // A single statement is stepped to its end and its rows are discarded. With several, the
        // prepared first one leaves this block unrun and is finalized, and Exec then runs the
        // whole text, the first statement included, so each runs once.
        if (st.Single()) {
            while (st.Step()) {
            }
            return;
        }
    }
    // Several statements, each prepared as the one before it has run.
    Exec(c.db, text);
}

// Values bind in order to ?1, ?2 and so on. More values than the statement has parameters make the
// bind fail and throw; fewer leave the rest NULL.
void Database::Execute(const QString& sql, const QVariantList& params) {
    detail::Connection& c = Conn();
    ++c.generation;
    Statement st(c, sql);
    for (qsizetype i = 0; i < params.size(); ++i) st.Bind(int(i + 1), params[i]);
    while (st.Step()) {
    }
}

void Database::Execute(const QString& sql, const StoredValues& params) {
    detail::Connection& c = Conn();
    ++c.generation;
    Statement st(c, sql);
    for (size_t i = 0; i < params.size(); ++i) st.Bind(int(i + 1), params[i]);
    while (st.Step()) {
    }
}

// One ? per value, so the values must match the table's columns in count and order: 3 values give
// INSERT INTO "t" VALUES (?,?,?).
void Database::InsertRow(const QString& table, const QVariantList& values) {
    QStringList marks;
    for (qsizetype i = 0; i < values.size(); ++i) marks << QStringLiteral("?");
    Execute(QStringLiteral("INSERT INTO %1 VALUES (%2)")
                .arg(QuoteName(table), marks.join(QLatin1Char(','))),
            values);
}

// The first column of the first row; no row, no column or a NULL all give an invalid QVariant. Any
// further rows are left unread, and a query does not raise ChangeCount.
QVariant Database::QueryValue(const QString& sql, const QVariantList& params) {
    Statement st(Conn(), sql);
    for (qsizetype i = 0; i < params.size(); ++i) st.Bind(int(i + 1), params[i]);
    if (!st.Step() || st.ColumnCount() == 0) return QVariant();
    return st.Column(0);
}

// No row limit and no declared types.
QueryResult Database::Query(const QString& sql, std::vector<StoredValues>* stored) {
    return Read(sql, std::numeric_limits<int>::max(), false, stored);
}

QueryResult Database::QueryTyped(const QString& sql, int maxRows,
                                 std::vector<StoredValues>* stored) {
    return Read(sql, maxRows, true, stored);
}

// If stored is given, one StoredValues per kept row is appended to it; nothing is cleared first.
QueryResult Database::Read(const QString& sql, int maxRows, bool withTypes,
                           std::vector<StoredValues>* stored) {
    Statement st(Conn(), sql);
    QueryResult result;
    // The columns are read after the first step, which prepares a statement again after a
    // change of the schema.
    bool row = st.Step();
    const int columns = st.ColumnCount();
    result.columns.reserve(columns);
    for (int i = 0; i < columns; ++i) {
        result.columns << st.ColumnName(i);
        if (withTypes) result.types << st.ColumnDeclaredType(i);
    }
    while (row && int(result.rows.size()) < maxRows) {
        if (stored) {
            // Taken before Column reads them, which may convert a value in place.
            StoredValues& as = stored->emplace_back();
            as.reserve(size_t(columns));
            for (int i = 0; i < columns; ++i) as.push_back(st.Stored(i));
        }
        QVariantList values;
        values.reserve(columns);
        for (int i = 0; i < columns; ++i) values << st.Column(i);
        result.rows.push_back(std::move(values));
        // Stepping only while more rows are wanted leaves the rest of the result unread.
        if (int(result.rows.size()) < maxRows) row = st.Step();
    }
    return result;
}

// The name is quoted, so any table name works here.
int64_t Database::RowCount(const QString& table) {
    return QueryValue(QStringLiteral("SELECT count(*) FROM %1").arg(QuoteName(table))).toLongLong();
}

QStringList Database::TableNames() {
    // Tables come in the order their schema entries were made; SQLite's internal tables, in any
    // case, and names starting with "MS" in exactly that case are left out.
    Statement st(Conn(), QStringLiteral(
                             "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY rowid"));
    QStringList names;
    while (st.Step()) {
        const QString name = st.Column(0).toString();
        if (name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive)) continue;
        if (name.startsWith(QLatin1String("MS"))) continue;  // system tables; "Ms" is a user's
        names << name;
    }
    return names;
}

// NOCASE matches SQLite's case-insensitive table names, so "orders" finds "Orders"; the name is
// bound, not spliced into the SQL.
bool Database::HasTable(const QString& table) {
    return QueryValue(QStringLiteral("SELECT count(*) FROM sqlite_master WHERE type = 'table' "
                                     "AND name = ?1 COLLATE NOCASE"),
                      {table})
               .toLongLong() > 0;
}

std::vector<ColumnInfo> Database::Columns(const QString& table) {
    Statement st(Conn(), QStringLiteral("SELECT name, type FROM pragma_table_info(?1)"));
    st.Bind(1, table);
    std::vector<ColumnInfo> columns;
    while (st.Step()) columns.push_back({st.Column(0).toString(), st.Column(1).toString()});
    // A table always has at least one column, so no rows means there is no such table.
    if (columns.empty()) throw DbError(QStringLiteral("There is no table %1").arg(table));
    return columns;
}

QStringList Database::ColumnNames(const QString& table) {
    QStringList names;
    for (const ColumnInfo& c : Columns(table)) names << c.name;
    return names;
}

namespace {

// The type is left out when it is empty, so the column gets no declared type: ("id", "INTEGER")
// and ("note", "") give "id" INTEGER, "note".
QString ColumnDefs(const std::vector<ColumnInfo>& columns) {
    QStringList defs;
    for (const ColumnInfo& c : columns) {
        defs << (c.type.isEmpty() ? QuoteName(c.name) : QuoteName(c.name) + ' ' + c.type);
    }
    return defs.join(QStringLiteral(", "));
}

QString CreateTableSql(const QString& table, const std::vector<ColumnInfo>& columns,
                       const QString& schema) {
    // Qualified by schema: table "t" in "main" gives CREATE TABLE "main"."t" (...).
    return QStringLiteral("CREATE TABLE %1.%2 (%3)")
        .arg(QuoteName(schema), QuoteName(table), ColumnDefs(columns));
}

// The statement the engine keeps for a table that CreateTableSql made: without the schema.
QString StoredCreateTableSql(const QString& table, const std::vector<ColumnInfo>& columns) {
    // HoldsCopiedTables compares sqlite_master's text with this character for character, so it
    // must keep CreateTableSql's quoting and spacing.
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(QuoteName(table), ColumnDefs(columns));
}

// Used for both the INSERT list and the SELECT list, so columns are matched by name, not by
// position.
QString ColumnList(const QStringList& names) {
    QStringList quoted;
    for (const QString& n : names) quoted << QuoteName(n);
    return quoted.join(QStringLiteral(", "));
}

}  // namespace

void Database::CreateTable(const QString& table, const std::vector<ColumnInfo>& columns,
                           const QString& schema) {
    Execute(CreateTableSql(table, columns, schema));
}

void Database::WriteWithoutSync(const QString& schema) {
    const QString name = QuoteName(schema);
    // With syncing off, SQLite does not wait for writes to reach the disk, so a crash midway can
    // leave the file damaged; in this file it is applied only to the file being written.
    Execute(QStringLiteral("PRAGMA %1.synchronous = OFF").arg(name));
    // The journal mode cannot change inside a transaction; the pragma then says the old one.
    const QString mode =
        QueryValue(QStringLiteral("PRAGMA %1.journal_mode = MEMORY").arg(name)).toString();
    if (mode.compare(QLatin1String("memory"), Qt::CaseInsensitive) != 0) {
        throw DbError(QStringLiteral("Cannot keep the journal of %1 in memory: it stays %2")
                          .arg(schema, mode));
    }
}

// A savepoint outside a transaction starts one, so the outermost call begins it and later calls
// nest: two calls leave [orv_1, orv_2] and a depth of 2. The name is pushed only after Exec
// succeeds.
void Database::BeginTransaction() {
    detail::Connection& c = Conn();
    const QString name = QStringLiteral("orv_%1").arg(++c.savepointSeq);
    Exec(c.db, QStringLiteral("SAVEPOINT ") + name);
    c.savepoints.push_back(name);
    ++c.depth;
}

// Releasing the innermost savepoint folds it into the one around it; releasing the outermost
// commits. The name is popped only after success, so a failed RELEASE leaves it open for a retry
// or a Rollback.
void Database::Commit() {
    detail::Connection& c = Conn();
    if (c.savepoints.empty()) throw DbError(QStringLiteral("Commit without a transaction"));
    Exec(c.db, QStringLiteral("RELEASE ") + c.savepoints.back());
    c.savepoints.pop_back();
    --c.depth;
    ++c.generation;
}

// ROLLBACK TO undoes the work but keeps the savepoint open, hence the RELEASE after it. The stack
// drops the name before Exec runs, so even a throw leaves it off the stack.
void Database::Rollback() {
    detail::Connection& c = Conn();
    if (c.savepoints.empty()) throw DbError(QStringLiteral("Rollback without a transaction"));
    const QString name = c.savepoints.back();
    c.savepoints.pop_back();
    --c.depth;
    ++c.generation;
    Exec(c.db, QStringLiteral("ROLLBACK TO ") + name + QStringLiteral("; RELEASE ") + name);
}

int Database::TransactionDepth() const { return Conn().depth; }

// The alias is quoted into the SQL and the URI is bound as a value, so neither can be read as SQL.
void Database::Attach(const QString& path, const QString& alias) {
    detail::Connection& c = Conn();
    if (QFileInfo(path).isDir()) {
        throw DbError(QStringLiteral("Cannot open the database \"%1\": it is a folder").arg(path));
    }
    QString uri = UriFor(path, Mode::ReadWrite);
    Statement st(c, QStringLiteral("ATTACH DATABASE ?1 AS %1").arg(QuoteName(alias)));
    st.Bind(1, uri);
    try {
        st.Step();
    } catch (const DbError& e) {
        throw DbError(QStringLiteral("Cannot open the database \"%1\": %2").arg(path, e.Message()),
                      e.Code());
    }
    // Raised only after the attach succeeded.
    ++c.generation;
    try {
        // Attaching reads the file lazily, so this read tells a database from another file; on
        // failure the file is detached before the throw.
        QueryValue(QStringLiteral("SELECT count(*) FROM %1.sqlite_master").arg(QuoteName(alias)));
    } catch (const DbError& e) {
        Detach(alias);
        throw DbError(QStringLiteral("\"%1\" is no database: %2").arg(path, e.Message()), e.Code());
    }
}

// Raised before the DETACH runs, so it moves even if the DETACH throws.
void Database::Detach(const QString& alias) {
    detail::Connection& c = Conn();
    ++c.generation;
    Exec(c.db, QStringLiteral("DETACH DATABASE %1").arg(QuoteName(alias)));
}

// Each table gives a CREATE in the alias with the same column names and declared types, and
// nothing else, then an INSERT ... SELECT by name from main. All of it runs as one Execute text,
// statement after statement; an empty list runs nothing.
void Database::CopyTablesToAttached(const QString& alias, const QStringList& tables) {
    QStringList batch;
    for (const QString& table : tables) {
        const std::vector<ColumnInfo> columns = Columns(table);
        QStringList names;
        for (const ColumnInfo& c : columns) names << c.name;
        batch << CreateTableSql(table, columns, alias)
              << QStringLiteral("INSERT INTO %3.%1 (%2) SELECT %2 FROM main.%1")
                     .arg(QuoteName(table), ColumnList(names), QuoteName(alias));
    }
    if (!batch.isEmpty()) Execute(batch.join(QStringLiteral(";\n")));
}

namespace {

// Whether the main database of `db` holds what CopyTablesToAttached writes of `tables` into
// the new, still empty database `fresh`, but for where its pages lie and its free pages:
// these tables and nothing else (no index, view or trigger), in this order, each as
// CreateTable makes it, the rows of each and the schema's entries numbered from 1 as an
// INSERT numbers them, and a new file's page size, encoding and auto-vacuum.
bool HoldsCopiedTables(Database& db, detail::Connection& conn, const QStringList& tables,
                       Database& fresh) {
    // A fresh file's page size, encoding and auto-vacuum must match main's, because the backup
    // copies pages that carry main's settings.
    for (const char* pragma : {"page_size", "encoding", "auto_vacuum"}) {
        const QString sql = QStringLiteral("PRAGMA main.%1").arg(QLatin1String(pragma));
        if (db.QueryValue(sql) != fresh.QueryValue(sql)) return false;
    }
    // The schema version changes with every change of the schema, so an unchanged version and list
    // let the per-table comparison be skipped.
    const int64_t version =
        db.QueryValue(QStringLiteral("PRAGMA main.schema_version")).toLongLong();
    if (!conn.tablesAsMade || conn.tablesAsMade->first != version ||
        conn.tablesAsMade->second != tables) {
        // Cleared first, so a check that fails leaves nothing cached.
        conn.tablesAsMade.reset();
        const QueryResult schema = db.Query(
            QStringLiteral("SELECT type, name, sql FROM main.sqlite_master ORDER BY rowid"));
        // sqlite_master also lists indexes, views and triggers, so any of these makes the counts
        // differ: tables {a, b} plus one index give 3 entries against 2.
        if (schema.rows.size() != size_t(tables.size())) return false;
        for (qsizetype i = 0; i < tables.size(); ++i) {
            const QVariantList& entry = schema.rows[size_t(i)];
            // Each entry must be a table, in the list's order, and its stored CREATE must be
            // exactly what CreateTable would have written for its columns.
            if (entry[0].toString() != QLatin1String("table") || entry[1].toString() != tables[i] ||
                entry[2].toString() != StoredCreateTableSql(tables[i], db.Columns(tables[i]))) {
                return false;
            }
        }
        conn.tablesAsMade.emplace(version, tables);
    }
    // Rowids must run from 1 to the count with none missing, as fresh INSERTs number them, so
    // copying the pages gives the same rowids as copying the rows: 1, 2, 3 pass, but 1, 2, 5 fail
    // because the max is 5 and the count is 3. An empty table passes.
    QStringList numbered = {
        QStringLiteral("(SELECT count(*) = 0 OR (min(rowid) = 1 AND max(rowid) = count(*)) FROM "
                       "main.sqlite_master)")};
    for (qsizetype i = 0; i < tables.size(); ++i) {
        numbered << QStringLiteral(
                        "(SELECT count(*) = 0 OR (min(rowid) = 1 AND max(rowid) = count(*)) "
                        "FROM main.%1)")
                        .arg(QuoteName(tables[i]));
    }
    // All the checks are ANDed in one SELECT, which gives 1 only when every one holds.
    return db.QueryValue(QStringLiteral("SELECT ") + numbered.join(QStringLiteral(" AND ")))
               .toLongLong() == 1;
}

}  // namespace

void Database::WriteTablesToNewFile(const QString& path, const QStringList& tables,
                                    int maxPageCount) {
    // Both ATTACH and the journal-mode change are refused inside a transaction.
    if (TransactionDepth() > 0)
        throw DbError(QStringLiteral("A database file cannot be written inside a transaction"));
    // max_page_count caps the file's size in pages, and writing past it fails; 0 or less leaves
    // the size uncapped.
    const auto limit = [&](Database& db, const QString& schema) {
        db.WriteWithoutSync(schema);
        if (maxPageCount > 0) {
            db.Execute(QStringLiteral("PRAGMA %1.max_page_count = %2")
                           .arg(QuoteName(schema))
                           .arg(maxPageCount));
        }
    };
    {
        // Open requires path to name an existing database, for example one made by Create.
        Database out = Open(path);
        // Page copy: used only when main already holds exactly what the row copy would write.
        if (HoldsCopiedTables(*this, Conn(), tables, out)) {
            limit(out, QStringLiteral("main"));
            // The backup overwrites the destination's header with main's, so these two values are
            // read first and written back afterwards.
            const QVariant application = out.QueryValue(QStringLiteral("PRAGMA application_id"));
            const QVariant version = out.QueryValue(QStringLiteral("PRAGMA user_version"));
            // On failure the error is recorded on the destination handle, which is where the
            // message is taken from.
            sqlite3_backup* backup = sqlite3_backup_init(out.Handle(), "main", Handle(), "main");
            if (!backup) {
                throw DbError(QStringLiteral("Cannot copy \"%1\" to \"%2\": %3")
                                  .arg(Path(), path, ErrorText(out.Handle())),
                              sqlite3_extended_errcode(out.Handle()));
            }
            // -1 copies every page in one step. finish is called even after a failure to free the
            // backup; the result of the step decides.
            const int rc = sqlite3_backup_step(backup, -1);
            sqlite3_backup_finish(backup);
            if (rc != SQLITE_DONE) {
                throw DbError(QStringLiteral("Cannot copy \"%1\" to \"%2\": %3")
                                  .arg(Path(), path, QString::fromUtf8(sqlite3_errstr(rc))),
                              rc);
            }
            out.Execute(QStringLiteral("PRAGMA application_id = %1; PRAGMA user_version = %2")
                            .arg(application.toLongLong())
                            .arg(version.toLongLong()));
            out.Close();
            return;
        }
        // Closed before the same file is attached below.
        out.Close();
    }
    // Row copy: the file is attached, made unsynced and capped, and filled in one transaction. tx
    // is destroyed before target, so a throw rolls back before the detach.
    static const QString kAlias = QStringLiteral("orv_new_file");
    Attachment target(*this, path, kAlias);
    limit(*this, kAlias);
    Transaction tx(*this);
    CopyTablesToAttached(kAlias, tables);
    tx.Commit();
}

// If Attach throws, the object is never constructed, so there is nothing to detach.
Attachment::Attachment(Database& db, const QString& path, const QString& alias)
    : db_(db), alias_(alias) {
    db_.Attach(path, alias);
}

// Errors are swallowed, since this may run while an exception is unwinding; a closed connection is
// skipped.
Attachment::~Attachment() {
    try {
        if (db_.IsOpen()) db_.Detach(alias_);
    } catch (const DbError&) {
    }
}

Transaction::Transaction(Database& db) : db_(db) { db_.BeginTransaction(); }

Transaction::~Transaction() {
    // After Commit nothing is undone.
    if (!open_) return;
    try {
        if (db_.IsOpen()) db_.Rollback();
    } catch (const DbError&) {
    }
}

// If Commit throws, open_ stays set and the destructor rolls back.
void Transaction::Commit() {
    db_.Commit();
    open_ = false;
}

// ---- Recordset ----

Recordset::Recordset(Database& db, const QString& table) : db_(db) {
    // A missing table throws here, before anything else is set.
    const std::vector<ColumnInfo> columns = db_.Columns(table);
    // The table's own spelling of its name.
    table_ = db_.QueryValue(QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' "
                                           "AND name = ?1 COLLATE NOCASE"),
                            {table})
                 .toString();
    // Index tries the exact name first and then the lower-cased one, so "Name" and "NAME" both
    // find a column named "name".
    for (const ColumnInfo& c : columns) {
        byName_.insert(c.name, int(names_.size()));
        byLowerName_.insert(c.name.toLower(), int(names_.size()));
        names_ << c.name;
        isText_.push_back(c.IsText());
    }
    // Starts at the lowest rowid, or with no current row if the table is empty.
    MoveFirst();
}

bool Recordset::HasField(const QString& name) const {
    return byName_.contains(name) || byLowerName_.contains(name.toLower());
}

int Recordset::Index(const QString& name) const {
    auto it = byName_.constFind(name);
    if (it != byName_.constEnd()) return *it;
    auto lower = byLowerName_.constFind(name.toLower());
    if (lower != byLowerName_.constEnd()) return *lower;
    throw DbError(QStringLiteral("Item not found in this collection: the table %1 has no field %2")
                      .arg(table_, name));
}

// Pending edits are dropped. The lowest rowid becomes current, and the next read loads it.
void Recordset::MoveFirst() {
    if (editing_) CancelUpdate();
    const QVariant first =
        db_.QueryValue(QStringLiteral("SELECT min(rowid) FROM %1").arg(QuoteName(table_)));
    rowid_ = first.isNull() ? std::nullopt : std::optional<int64_t>(first.toLongLong());
    loaded_ = false;
}

// The row is reloaded whenever ChangeCount has moved since the last load, through any holder of
// the connection: loaded at 10, it reloads once an Execute has taken the count to 12.
void Recordset::Load() {
    const int64_t now = db_.ChangeCount();
    if (loaded_ && loadedAt_ == now) return;
    loaded_ = false;
    if (!rowid_) throw DbError(QStringLiteral("No current record in table %1").arg(table_));
    Statement st(db_.Conn(),
                 QStringLiteral("SELECT * FROM %1 WHERE rowid = ?1").arg(QuoteName(table_)));
    st.Bind(1, QVariant(qlonglong(*rowid_)));
    if (!st.Step()) {
        throw DbError(
            QStringLiteral("No current record in table %1: the row was deleted").arg(table_));
    }
    // Columns are matched by position with names_; taking the smaller count keeps the indexes in
    // range if the table's columns changed since construction.
    row_.assign(names_.size(), QVariant());
    const int n = std::min<int>(st.ColumnCount(), int(names_.size()));
    for (int i = 0; i < n; ++i) {
        QVariant v = st.Column(i);
        // A non-text column's integers become doubles, so 7 reads as 7.0 and matches what Convert
        // writes.
        if (!isText_[i] && v.typeId() == QMetaType::LongLong) v = QVariant(v.toDouble());
        row_[i] = std::move(v);
    }
    loaded_ = true;
    loadedAt_ = now;
}

// Any load failure, a deleted row included, reads as empty.
bool Recordset::IsEmpty() {
    if (!rowid_) return true;
    try {
        Load();
    } catch (const DbError&) {
        return true;
    }
    return false;
}

QVariant Recordset::Field(const QString& name) {
    const int i = Index(name);
    // While editing, a changed field answers with its pending value.
    if (editing_ && changed_[i]) return pending_[i];
    Load();
    return row_[i];
}

QString Recordset::Text(const QString& name) {
    const QVariant v = Field(name);
    if (v.isNull()) {
        throw DbError(
            QStringLiteral("Invalid use of Null: field %1 of table %2").arg(name, table_));
    }
    // Fifteen significant digits hide binary noise: 0.30000000000000004 gives "0.3", and 7.0 gives
    // "7".
    if (v.typeId() == QMetaType::Double) return QString::number(v.toDouble(), 'g', 15);
    return v.toString();
}

double Recordset::Number(const QString& name) {
    const QVariant v = Field(name);
    if (v.isNull()) {
        throw DbError(
            QStringLiteral("Invalid use of Null: field %1 of table %2").arg(name, table_));
    }
    if (v.typeId() == QMetaType::QString) {
        bool ok = false;
        // Text is trimmed and parsed in the C locale, with '.' as the decimal point: " 3.5 " gives
        // 3.5, and "abc" throws.
        const double d = QLocale::c().toDouble(v.toString().trimmed(), &ok);
        if (!ok) {
            throw DbError(QStringLiteral("Type mismatch: field %1 of table %2 holds \"%3\"")
                              .arg(name, table_, v.toString()));
        }
        return d;
    }
    return v.toDouble();
}

// Null or invalid becomes NULL. A text column takes doubles as 15-digit text and anything else as
// toString, so 5 becomes "5". Any other column takes numbers and bools as doubles, so true becomes
// 1.0, and parses text in the C locale, throwing if it is no number.
QVariant Recordset::Convert(int index, const QVariant& value) const {
    if (value.isNull() || !value.isValid()) return QVariant();
    const int type = value.typeId();
    const bool numeric = type == QMetaType::Double || type == QMetaType::Float ||
                         type == QMetaType::Int || type == QMetaType::UInt ||
                         type == QMetaType::LongLong || type == QMetaType::Short ||
                         type == QMetaType::UShort || type == QMetaType::Bool;
    if (isText_[index]) {
        if (type == QMetaType::Double || type == QMetaType::Float) {
            return QVariant(QString::number(value.toDouble(), 'g', 15));
        }
        return QVariant(value.toString());
    }
    if (numeric) return QVariant(value.toDouble());
    bool ok = false;
    const double d = QLocale::c().toDouble(value.toString().trimmed(), &ok);
    if (!ok) {
        throw DbError(QStringLiteral("Type mismatch: \"%1\" is no number for field %2 of table %3")
                          .arg(value.toString(), names_[index], table_));
    }
    return QVariant(d);
}

void Recordset::Edit() {
    // Loads first, so row_ is current for SetField's comparison; with no current row this throws.
    Load();
    editing_ = true;
    pending_.assign(names_.size(), QVariant());
    changed_.assign(names_.size(), false);
}

void Recordset::SetField(const QString& name, const QVariant& value) {
    // The name is looked up before the editing state is checked, so an unknown name throws first.
    const int i = Index(name);
    if (!editing_) {
        throw DbError(
            QStringLiteral("Update or CancelUpdate without AddNew or Edit: table %1").arg(table_));
    }
    pending_[i] = Convert(i, value);
    // A field set to the value it holds, as read since the last write, stays as stored: a
    // text whose bytes are no UTF-8, read with U+FFFD in their place, keeps them.
    const QVariant& held = row_[size_t(i)];
    // A field counts as unchanged only when the row is loaded and fresh and the new value equals
    // the held one in both type and value: a number column holding 7.0 set to 7 converts to 7.0
    // and stays unchanged, while 8 is a change.
    changed_[i] = !(loaded_ && loadedAt_ == db_.ChangeCount() &&
                    pending_[i].typeId() == held.typeId() && pending_[i] == held);
}

void Recordset::CancelUpdate() {
    editing_ = false;
    pending_.clear();
    changed_.clear();
}

// Writes only the changed columns in one UPDATE by rowid; with no change nothing is written and no
// row is needed. If it throws, editing stays on.
void Recordset::Update() {
    if (!editing_) {
        throw DbError(
            QStringLiteral("Update or CancelUpdate without AddNew or Edit: table %1").arg(table_));
    }
    QStringList sets;
    QVariantList values;
    for (qsizetype i = 0; i < names_.size(); ++i) {
        if (!changed_[i]) continue;
        sets << QuoteName(names_[i]) + QStringLiteral(" = ?");
        values << pending_[i];
    }
    if (!sets.isEmpty()) {
        if (!rowid_) throw DbError(QStringLiteral("No current record in table %1").arg(table_));
        Statement st(db_.Conn(), QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                                     .arg(QuoteName(table_), sets.join(QStringLiteral(", "))));
        int n = 1;
        for (const QVariant& v : values) st.Bind(n++, v);
        st.Bind(n, QVariant(qlonglong(*rowid_)));
        st.Step();
        // sqlite3_changes counts the rows of the latest statement, so 0 means no row had this
        // rowid.
        if (sqlite3_changes(db_.Handle()) == 0) {
            throw DbError(
                QStringLiteral("No current record in table %1: the row was deleted").arg(table_));
        }
    }
    CancelUpdate();
    // Marks the row stale, so the next read loads what was written.
    loaded_ = false;
}

}  // namespace orv
