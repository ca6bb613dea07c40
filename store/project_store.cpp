#include "store/project_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryFile>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <utility>

#include "common/number_bounds.h"
#include "store/schema.h"
#include "store/stored_bounds.h"

namespace orv {

namespace {

QString SystemError(int error) { return QString::fromLocal8Bit(std::strerror(error)); }

const QStringList kCompanionSuffixes = {QStringLiteral("-journal"), QStringLiteral("-wal"),
                                        QStringLiteral("-shm")};

void RemoveWithCompanions(const QString& path) {
    QFile::remove(path);
    for (const QString& s : kCompanionSuffixes) QFile::remove(path + s);
}

// Removes the companion files beside `path`; DbError names one that stays.
void RemoveCompanions(const QString& path) {
    for (const QString& s : kCompanionSuffixes) {
        QFile::remove(path + s);
        if (QFileInfo::exists(path + s))
            throw DbError(QStringLiteral("Cannot delete \"%1\"").arg(path + s));
    }
}

// When this process started, taken as the program loads: before any Save it makes.
const timespec kProcessStart = [] {
    timespec now{};
    ::clock_gettime(CLOCK_REALTIME, &now);
    return now;
}();

// The temporary file a Save of the file `name` writes first, in the target's folder.
QString TemporaryTemplate(const QString& name) { return QStringLiteral(".%1.XXXXXX").arg(name); }

// Removes what Saves of `name` in `folder` left when their process ended inside them: the
// temporary files of TemporaryTemplate older than this process, each empty or a database,
// with their companion files. Anything else stays, and so does what cannot be removed.
void RemoveLeftTemporaries(const QString& folder, const QString& name) {
    // The template's six X are replaced by letters and digits.
    const QString stem = TemporaryTemplate(name).chopped(6);
    const QRegularExpression pattern(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(stem) + QStringLiteral("[A-Za-z0-9]{6}")));
    const QDir dir(folder);
    for (const QString& entry : dir.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks)) {
        if (!pattern.match(entry).hasMatch()) continue;
        const QString file = dir.filePath(entry);
        struct stat st {};
        if (::lstat(QFile::encodeName(file).constData(), &st) != 0 || !S_ISREG(st.st_mode))
            continue;
        const bool older = st.st_mtim.tv_sec < kProcessStart.tv_sec ||
                           (st.st_mtim.tv_sec == kProcessStart.tv_sec &&
                            st.st_mtim.tv_nsec < kProcessStart.tv_nsec);
        if (!older) continue;
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly)) continue;
        const QByteArray head = f.read(16);
        f.close();
        if (!head.isEmpty() && head != QByteArray("SQLite format 3", 16)) continue;
        RemoveWithCompanions(file);
    }
}

// Whether one stored value can be read as a field of this kind.
bool HoldsKind(const QVariant& v, schema::Kind kind) {
    const int type = v.typeId();
    const bool number = type == QMetaType::Double || type == QMetaType::LongLong;
    if (kind == schema::Kind::Number) return number;
    return number || type == QMetaType::QString;
}

// Why a file cannot serve: in the user's words, and in full for a bug report.
struct Problem {
    QString reason;
    QString detail;
    // The engine's own reason when it refused to read the file and no other program caused
    // it ("file is not a database").
    QString engine = QString();
};

// Whether the engine's failure `e` is a full disk, by its result code.
bool DiskFull(const DbError& e) { return (e.Code() & 0xff) == SQLITE_FULL; }

// The user's words for a full disk under `folder`.
QString DiskFullReason(const QString& folder) {
    return QStringLiteral("the disk holding %1 is full").arg(folder);
}

// The engine's words for result `code`; empty for a failure found outside the engine.
QString EngineReason(int code) {
    return code != 0 ? QString::fromUtf8(sqlite3_errstr(code)) : QString();
}

// Why the engine, with result `code`, cannot read the database at `path` when the cause is
// another program: a lock it holds on the file, or changes it left unfinished in a
// companion file. A read-only open refuses such changes rather than finish them into the
// file, so the file stays as it was.
std::optional<QString> OtherProgramReason(const QString& path, int code) {
    if ((code & 0xff) == SQLITE_BUSY)
        return QStringLiteral("it is in use by another program; close it there and try again");
    QString companion;
    switch (code) {
        case SQLITE_READONLY_ROLLBACK:
            companion = QStringLiteral("-journal");
            break;
        case SQLITE_READONLY_RECOVERY:
        case SQLITE_READONLY_CANTINIT:
        case SQLITE_READONLY_CANTLOCK:
            companion = QStringLiteral("-wal");
            break;
        default:
            return std::nullopt;
    }
    return QStringLiteral("another program left unfinished changes beside it (%1)")
        .arg(QFileInfo(path).fileName() + companion);
}

// "column A" or "columns A, B".
QString Columns(const QStringList& names) {
    return (names.size() == 1 ? QStringLiteral("column ") : QStringLiteral("columns ")) +
           names.join(QStringLiteral(", "));
}

// A table's or column's name as the engine tells names apart: ASCII letters in lower case,
// every other character as it is.
QString FoldedName(QString name) {
    for (QChar& c : name) {
        if (c >= QLatin1Char('A') && c <= QLatin1Char('Z')) c = QChar(c.unicode() + ('a' - 'A'));
    }
    return name;
}

// The statement that puts one row into the working file's `table`, with its values bound
// in the order of `columns`.
QString FillSql(const QString& table, const QStringList& columns) {
    QStringList names, marks;
    for (qsizetype i = 0; i < columns.size(); ++i) {
        names << QuoteName(columns[i]);
        marks << QStringLiteral("?%1").arg(i + 1);
    }
    return QStringLiteral("INSERT INTO main.%1 (%2) VALUES (%3)")
        .arg(QuoteName(table), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
}

// What a check looks for in one of the seven tables, and how Open copies its rows in; made
// once.
struct ExpectedTable {
    const schema::TableDef* def;
    QString name;                                   // folded
    QHash<QString, size_t> index;                   // column by name, as spelled and folded
    std::vector<std::pair<size_t, double>> bounds;  // column index, bound
    QString emptyIn;                                // empties the working table
    QString fillIn;  // puts a row into it, its values bound in the order of the columns

    // The column named `name` in any case of its ASCII letters; first looked for at
    // `position`, where a file made as the system makes it has it.
    std::optional<size_t> Find(const QString& name, qsizetype position) const {
        if (position >= 0 && size_t(position) < def->columns.size() &&
            def->columns[size_t(position)].name == name)
            return size_t(position);
        auto at = index.constFind(name);
        if (at == index.constEnd()) at = index.constFind(FoldedName(name));
        if (at == index.constEnd()) return std::nullopt;
        return *at;
    }
};

const std::vector<ExpectedTable>& ExpectedTables() {
    static const std::vector<ExpectedTable> tables = [] {
        std::vector<ExpectedTable> out;
        for (const schema::TableDef& def : schema::ProjectTables()) {
            ExpectedTable& e = out.emplace_back();
            e.def = &def;
            e.name = FoldedName(def.name);
            for (size_t i = 0; i < def.columns.size(); ++i) {
                e.index.insert(def.columns[i].name, i);
                e.index.insert(FoldedName(def.columns[i].name), i);
                if (std::optional<double> bound = StoredBound(def.name, def.columns[i].name))
                    e.bounds.emplace_back(i, *bound);
            }
            e.emptyIn = QStringLiteral("DELETE FROM main.%1").arg(QuoteName(def.name));
            e.fillIn = FillSql(def.name, def.ColumnNames());
        }
        return out;
    }();
    return tables;
}

// The one of the seven tables named `table` in any case of its ASCII letters, if any.
const ExpectedTable* ExpectedTableNamed(const QString& table) {
    const QString folded = FoldedName(table);
    for (const ExpectedTable& e : ExpectedTables())
        if (e.name == folded) return &e;
    return nullptr;
}

// Why the seven tables of the database `schema` of `db` (the file `path`) do not make a
// project: a table missing, a column missing or unknown, and with `rows` a table without
// exactly one row, a field without a value of its kind, or a number beyond its bound
// (store/stored_bounds.h). One query finds the tables, and one each reads its columns, with
// their declared types, and its rows. With `rows` and no problem, `stored` (where given)
// holds each table's row as the file stores it, each value of its storage class and bytes,
// in the order of the table's columns.
std::optional<Problem> CheckTables(Database& db, const QString& schema, const QString& path,
                                   bool rows, std::vector<StoredValues>* stored = nullptr) {
    const std::vector<ExpectedTable>& expected = ExpectedTables();
    // The seven tables as the file spells them, in the order above; empty where missing.
    std::vector<QString> found(expected.size());
    bool any = false;
    const QueryResult names =
        db.Query(QStringLiteral("SELECT name FROM %1.sqlite_master WHERE type = 'table'")
                     .arg(QuoteName(schema)));
    for (const QVariantList& row : names.rows) {
        const QString name = row[0].toString();
        if (const ExpectedTable* e = ExpectedTableNamed(name)) {
            found[size_t(e - expected.data())] = name;
            any = true;
        }
    }
    if (!any) {
        return Problem{QStringLiteral("it is not a project file"),
                       QStringLiteral("\"%1\" holds none of the project tables").arg(path)};
    }
    // The one row of each table, in the order of its columns.
    std::vector<std::vector<QVariant>> values;
    for (size_t t = 0; t < expected.size(); ++t) {
        const ExpectedTable& e = expected[t];
        const schema::TableDef& def = *e.def;
        if (found[t].isEmpty()) {
            return Problem{QStringLiteral("it has no table %1").arg(def.name),
                           QStringLiteral("\"%1\" has no table %2").arg(path, def.name)};
        }
        const QString table = QStringLiteral("%1.%2").arg(QuoteName(schema), QuoteName(found[t]));
        std::vector<StoredValues> as;
        const QueryResult read =
            db.QueryTyped(QStringLiteral("SELECT * FROM %1 LIMIT 2").arg(table), rows ? 2 : 0,
                          stored ? &as : nullptr);
        // Where each of the file's columns stands among the table's, and whether it holds text.
        std::vector<std::optional<size_t>> at(read.columns.size());
        std::vector<bool> present(def.columns.size(), false);
        std::vector<bool> text(def.columns.size(), false);
        QStringList extra;
        for (qsizetype i = 0; i < read.columns.size(); ++i) {
            at[i] = e.Find(read.columns[i], i);
            if (!at[i]) {
                extra << read.columns[i];
                continue;
            }
            present[*at[i]] = true;
            text[*at[i]] = ColumnInfo{read.columns[i], read.types[i]}.IsText();
        }
        QStringList missing;
        for (size_t i = 0; i < def.columns.size(); ++i) {
            if (!present[i]) missing << def.columns[i].name;
        }
        if (!missing.isEmpty() || !extra.isEmpty()) {
            QStringList parts;
            if (!missing.isEmpty()) parts << QStringLiteral("lacks the ") + Columns(missing);
            if (!extra.isEmpty()) parts << QStringLiteral("has the unknown ") + Columns(extra);
            const QString why =
                QStringLiteral("table %1 ").arg(def.name) + parts.join(QStringLiteral(" and "));
            return Problem{why, QStringLiteral("\"%1\": %2").arg(path, why)};
        }
        if (!rows) continue;
        if (read.rows.size() != 1) {
            const int64_t count =
                read.rows.empty()
                    ? 0
                    : db.QueryValue(QStringLiteral("SELECT count(*) FROM %1").arg(table))
                          .toLongLong();
            const QString why =
                count == 0 ? QStringLiteral("table %1 has no row").arg(def.name)
                           : QStringLiteral("table %1 has %2 rows").arg(def.name).arg(count);
            return Problem{why, QStringLiteral("\"%1\": %2, not one").arg(path, why)};
        }
        // Read as a recordset reads them: a whole number in a column declared as no text is
        // a double.
        std::vector<QVariant>& row = values.emplace_back(def.columns.size());
        StoredValues* copy = stored ? &stored->emplace_back(def.columns.size()) : nullptr;
        for (qsizetype i = 0; i < read.columns.size(); ++i) {
            QVariant v = read.rows[0][i];
            if (copy) (*copy)[*at[i]] = as[0][size_t(i)];
            if (!text[*at[i]] && v.typeId() == QMetaType::LongLong) v = QVariant(v.toDouble());
            row[*at[i]] = std::move(v);
        }
        for (size_t i = 0; i < def.columns.size(); ++i) {
            const schema::Column& c = def.columns[i];
            const QVariant& v = row[i];
            QString why;
            if (v.isNull()) {
                why = QStringLiteral("field %1 of table %2 is empty").arg(c.name, def.name);
            } else if (!HoldsKind(v, c.kind)) {
                why = QStringLiteral("field %1 of table %2 holds no %3")
                          .arg(c.name, def.name,
                               c.kind == schema::Kind::Number ? QStringLiteral("number")
                                                              : QStringLiteral("text"));
            }
            if (!why.isEmpty()) {
                return Problem{
                    why,
                    QStringLiteral("\"%1\": %2 (it holds \"%3\")").arg(path, why, v.toString())};
            }
        }
    }
    if (!rows) return std::nullopt;
    // Then the first number of all beyond its bound.
    for (size_t t = 0; t < values.size(); ++t) {
        const ExpectedTable& e = expected[t];
        for (const auto& [i, bound] : e.bounds) {
            const QVariant& v = values[t][i];
            if (bounds::Within(StoredNumber(v), bound)) continue;
            const QString shown = v.typeId() == QMetaType::QString
                                      ? QStringLiteral("\"%1\"").arg(v.toString())
                                      : QString::number(v.toDouble(), 'g', 15);
            const QString why =
                QStringLiteral("field %1 of table %2 holds %3, which is out of range")
                    .arg(e.def->columns[i].name, e.def->name, shown);
            return Problem{why, QStringLiteral("\"%1\": %2").arg(path, why)};
        }
    }
    return std::nullopt;
}

// Why `path` names no file to open: none given, missing, or a folder.
std::optional<Problem> PathProblem(const QString& path) {
    if (path.isEmpty()) return Problem{QStringLiteral("no file name was given"), QString()};
    const QFileInfo info(path);
    if (!info.exists()) {
        return Problem{QStringLiteral("it does not exist"),
                       QStringLiteral("\"%1\" is missing").arg(path)};
    }
    if (info.isDir()) {
        return Problem{QStringLiteral("it is a folder, not a file"),
                       QStringLiteral("\"%1\" is a folder").arg(path)};
    }
    return std::nullopt;
}

// Why the engine failed (`e`) to read the file at `path`.
Problem ReadProblem(const QString& path, const DbError& e) {
    if (std::optional<QString> other = OtherProgramReason(path, e.Code()))
        return Problem{*other, e.Message(), QString()};
    return Problem{QStringLiteral("it is not a project file"), e.Message(), EngineReason(e.Code())};
}

std::optional<Problem> CheckFile(const QString& path, bool rows) {
    if (std::optional<Problem> why = PathProblem(path)) return why;
    try {
        Database db = Database::Open(path, Database::Mode::ReadOnly);
        std::optional<Problem> why;
        {
            // One read of the file: its statements share one lock.
            Transaction read(db);
            why = CheckTables(db, QStringLiteral("main"), path, rows);
        }
        db.Close();
        return why;
    } catch (const DbError& e) {
        return ReadProblem(path, e);
    }
}

// The bytes of a file; empty when it cannot be read.
QByteArray FileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The device and inode of a file; none when it is missing.
std::optional<std::pair<dev_t, ino_t>> FileIdentity(const QString& path) {
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) return std::nullopt;
    return std::pair{st.st_dev, st.st_ino};
}

// Why the engine does not open the database at `path` as Open does, read-only: another
// program's lock or unfinished changes, or no database. The tables are not read.
std::optional<Problem> OpenProblem(const QString& path) {
    try {
        Database::CheckOpens(path);
        return std::nullopt;
    } catch (const DbError& e) {
        return ReadProblem(path, e);
    }
}

// Why a file just written does not read back: what Open would say of it, or, where the
// engine refused it, the engine's reason.
QString ReadBackReason(const Problem& why) {
    return why.engine.isEmpty() ? why.reason : why.engine;
}

// The user's words for the engine's failure `e` to write a file in `folder`.
QString WriteFailure(const DbError& e, const QString& folder, const QString& otherwise) {
    return DiskFull(e) ? DiskFullReason(folder) : otherwise;
}

void SyncPath(const QString& path, bool directory) {
    const QByteArray native = QFile::encodeName(path);
    const int fd = ::open(native.constData(), O_RDONLY | O_CLOEXEC | (directory ? O_DIRECTORY : 0));
    if (fd < 0) {
        throw DbError(
            QStringLiteral("Cannot open \"%1\" to flush it: %2").arg(path, SystemError(errno)));
    }
    if (::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        throw DbError(
            QStringLiteral("Cannot flush \"%1\" to disk: %2").arg(path, SystemError(error)));
    }
    ::close(fd);
}

// How many symbolic links a chain may hold, as the system bounds a path's.
constexpr int kMaxLinks = 40;

// The end of a chain of symbolic links: the file the last link names, and why no file can be
// written there (a loop, more than kMaxLinks links, a folder missing) when none can.
struct LinkEnd {
    QString path;
    std::optional<Problem> problem = std::nullopt;
};

// Follows the symbolic links of the last component of `path` to the file they name, which
// need not exist (a dangling link) while its folder does. A relative link is read from its
// own folder. The folder of each link's target is taken as the system resolves it, so that
// a link met a second time is known; the other components of the path are left as they are.
// A path that is no link is given back absolute, as it is.
LinkEnd FollowLinks(const QString& path) {
    QString current = QFileInfo(path).absoluteFilePath();
    QSet<QString> seen;
    for (int links = 0;; ++links) {
        const QByteArray native = QFile::encodeName(current);
        struct stat st {};
        if (::lstat(native.constData(), &st) != 0 || !S_ISLNK(st.st_mode)) return {current};
        if (seen.contains(current)) {
            return {current,
                    Problem{QStringLiteral("its symbolic links lead round in a loop"),
                            QStringLiteral("The symbolic links from \"%1\" lead back to \"%2\"")
                                .arg(path, current)}};
        }
        if (links == kMaxLinks) {
            return {
                current,
                Problem{
                    QStringLiteral("it leads through more than %1 symbolic links").arg(kMaxLinks),
                    QStringLiteral("\"%1\" leads through more than %2 symbolic links")
                        .arg(path)
                        .arg(kMaxLinks)}};
        }
        seen.insert(current);
        QByteArray target(qsizetype(st.st_size > 0 ? st.st_size : 4096) + 1, '\0');
        const ssize_t n = ::readlink(native.constData(), target.data(), size_t(target.size()));
        if (n < 0 || n >= target.size()) return {current};  // changed meanwhile: left as it is
        target.truncate(n);
        const QString name = QFile::decodeName(target);
        const QString named =
            QDir::isAbsolutePath(name) ? name : QFileInfo(current).path() + QLatin1Char('/') + name;
        // Its folder resolved as the system resolves it: "..", after a linked folder, is
        // that folder's parent.
        const QFileInfo info(named);
        const QString file = info.fileName();
        char* real = ::realpath(QFile::encodeName(info.path()).constData(), nullptr);
        if (!real && (errno == ENOENT || errno == ENOTDIR)) {
            return {named, Problem{QStringLiteral("its folder does not exist"),
                                   QStringLiteral("The symbolic link \"%1\" names \"%2\", whose "
                                                  "folder does not exist")
                                       .arg(current, named)}};
        }
        if (!real || file.isEmpty() || file == QLatin1String(".") || file == QLatin1String("..")) {
            std::free(real);
            current = named;
            continue;
        }
        current = QDir(QFile::decodeName(real)).filePath(file);
        std::free(real);
    }
}

// The absolute path with every existing part resolved (symbolic links, "..") and the
// links of its last component followed, also where they name no file.
QString ResolvedPath(const QString& path) {
    QString head = QDir::cleanPath(FollowLinks(path).path);
    QStringList tail;
    while (true) {
        const QFileInfo info(head);
        if (info.exists()) {
            const QString canonical = info.canonicalFilePath();
            if (!canonical.isEmpty()) {
                head = canonical;
                break;
            }
        }
        const QString parent = info.path();
        if (parent == head) break;  // the root
        tail.prepend(info.fileName());
        head = parent;
    }
    return tail.isEmpty() ? head : QDir(head).filePath(tail.join(QLatin1Char('/')));
}

// No write permission for anyone, or none for this process: a file the user protected.
bool IsReadOnly(const QString& path) {
    struct stat st {};
    const QByteArray native = QFile::encodeName(path);
    if (::stat(native.constData(), &st) != 0) return false;
    return (st.st_mode & 0222) == 0 || ::access(native.constData(), W_OK) != 0;
}

bool SameFile(const QString& a, const QString& b) {
    struct stat sa {};
    struct stat sb {};
    if (::stat(QFile::encodeName(a).constData(), &sa) != 0) return false;
    if (::stat(QFile::encodeName(b).constData(), &sb) != 0) return false;
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
}

bool SamePath(const QString& chosen, const QString& reserved) {
    if (reserved.isEmpty()) return false;
    if (SameFile(chosen, reserved)) return true;
    return ResolvedPath(chosen).compare(ResolvedPath(reserved), Qt::CaseInsensitive) == 0;
}

}  // namespace

void ResetProjectTables(Database& db) {
    for (const schema::TableDef& t : schema::ProjectTables()) {
        if (!db.HasTable(t.name)) {
            throw ProjectFileError(QStringLiteral("the working file has no table %1").arg(t.name),
                                   QStringLiteral("The working database \"%1\" has no table %2")
                                       .arg(db.Path(), t.name));
        }
    }
    try {
        Transaction tx(db);
        for (const schema::TableDef& t : schema::ProjectTables()) {
            db.Execute(QStringLiteral("DELETE * FROM ") + t.name);
            db.InsertRow(t.name, t.newProjectRow);
        }
        tx.Commit();
    } catch (const DbError& e) {
        throw ProjectFileError(
            WriteFailure(e, QFileInfo(db.Path()).absolutePath(),
                         QStringLiteral("the working file could not be written")),
            e.Message());
    }
}

std::optional<QString> CheckTemplateFile(const QString& path) {
    if (std::optional<Problem> why = CheckFile(path, false)) {
        return QStringLiteral("The project template \"%1\" cannot be used: %2 (%3)")
            .arg(path, why->reason, why->detail);
    }
    return std::nullopt;
}

void MakeWorkingCopy(const QString& templatePath, const QString& workPath) {
    if (std::optional<QString> why = CheckTemplateFile(templatePath)) throw DbError(*why);
    QFile::remove(workPath);
    if (QFileInfo::exists(workPath)) {
        throw DbError(QStringLiteral("Cannot delete the old working file \"%1\"").arg(workPath));
    }
    RemoveCompanions(workPath);
    // A plain copy, never flushed to disk: the next start makes the working copy afresh.
    QFile source(templatePath);
    const bool read = source.open(QIODevice::ReadOnly);
    const QByteArray bytes = read ? source.readAll() : QByteArray();
    auto fail = [&](const QString& why) {
        throw DbError(QStringLiteral("Cannot copy the project template \"%1\" to \"%2\": %3")
                          .arg(templatePath, workPath, why));
    };
    if (!read || source.error() != QFileDevice::NoError) fail(source.errorString());
    const QByteArray native = QFile::encodeName(workPath);
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) fail(SystemError(errno));
    // A write may stop short of the end (a disk that fills); the next one then says why.
    int error = 0;
    for (qsizetype done = 0; done < bytes.size();) {
        const ssize_t n =
            ::write(fd, bytes.constData() + done, static_cast<size_t>(bytes.size() - done));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        done += n;
    }
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        ::unlink(native.constData());
        fail(SystemError(error));
    }
    QFile::setPermissions(workPath,
                          source.permissions() | QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

ProjectFileError WorkingCopyWriteError(const DbError& e, const QString& workPath) {
    const QString folder = QFileInfo(workPath).absolutePath();
    if (DiskFull(e)) {
        return ProjectFileError(
            QStringLiteral("the working file could not be written: ") + DiskFullReason(folder),
            e.Message());
    }
    QString why = QStringLiteral("the working file in %1 could not be written").arg(folder);
    if (const QString engine = EngineReason(e.Code()); !engine.isEmpty())
        why += QStringLiteral(": ") + engine;
    return ProjectFileError(why, e.Message());
}

Database OpenWorkingCopy(const QString& workPath) {
    Database db = Database::Open(workPath);
    db.WriteWithoutSync();
    return db;
}

std::optional<QString> CheckProjectFile(const QString& path) {
    if (std::optional<Problem> why = CheckFile(path, true)) return why->reason;
    return std::nullopt;
}

ProjectTables ReadProjectTables(Database& db) {
    ProjectTables tables;
    // One read of the file for all the tables.
    Transaction read(db);
    for (const QString& table : db.TableNames())
        tables[table] = db.Query(QStringLiteral("SELECT * FROM ") + QuoteName(table));
    read.Commit();
    return tables;
}

void CopyProjectIn(Database& work, const QString& path) {
    if (std::optional<Problem> why = PathProblem(path))
        throw ProjectFileError(why->reason, why->detail);
    if (work.TransactionDepth() > 0) {
        throw DbError(QStringLiteral("A project file cannot be read inside a transaction"));
    }
    const QStringList tables = work.TableNames();
    const std::vector<ExpectedTable>& expected = ExpectedTables();
    // The file is read on a connection of its own, which leaves the statements prepared on
    // the working file's as they are, in one read that holds it as it stands at the check:
    // the rows copied are the rows checked. Every row is read before any is written, each
    // value as the file stores it (a text whose bytes are no UTF-8 keeps them).
    std::vector<StoredValues> seven;  // the one row of each of the seven tables
    std::map<QString, std::pair<QStringList, std::vector<StoredValues>>> others;
    std::optional<Problem> why;
    try {
        Database file = Database::Open(path, Database::Mode::ReadOnly);
        {
            Transaction read(file);
            why = CheckTables(file, QStringLiteral("main"), path, true, &seven);
            for (const QString& table : tables) {
                if (why) break;
                if (ExpectedTableNamed(table)) continue;
                if (!file.HasTable(table)) {
                    why = Problem{QStringLiteral("it has no table %1").arg(table),
                                  QStringLiteral("\"%1\" has no table %2").arg(path, table)};
                    break;
                }
                const QStringList columns = work.ColumnNames(table);
                QStringList names;
                for (const QString& c : columns) names << QuoteName(c);
                auto& [copied, rows] = others[table];
                copied = columns;
                file.Query(QStringLiteral("SELECT %1 FROM %2")
                               .arg(names.join(QStringLiteral(", ")), QuoteName(table)),
                           &rows);
            }
        }
        file.Close();
    } catch (const DbError& e) {
        why = ReadProblem(path, e);
    }
    if (why) throw ProjectFileError(why->reason, why->detail);
    Transaction tx(work);
    for (const QString& table : tables) {
        if (const ExpectedTable* e = ExpectedTableNamed(table)) {
            work.Execute(e->emptyIn);
            work.Execute(e->fillIn, seven[size_t(e - expected.data())]);
            continue;
        }
        const auto& [columns, rows] = others.at(table);
        work.Execute(QStringLiteral("DELETE FROM main.") + QuoteName(table));
        const QString fill = FillSql(table, columns);
        for (const StoredValues& row : rows) work.Execute(fill, row);
    }
    tx.Commit();
}

void WriteProjectFile(Database& work, const QString& targetPath,
                      const WriteProjectOptions& options) {
    // A symbolic link stays: the file it names is replaced, in that file's folder. A
    // dangling link names a file to make; one whose folder is missing is refused as any
    // path in a missing folder.
    const LinkEnd end = FollowLinks(targetPath);
    if (end.problem) throw ProjectFileError(end.problem->reason, end.problem->detail);
    const QFileInfo target(end.path);
    const QString absoluteTarget = target.absoluteFilePath();
    // The file written, as the details name it: the path given, or the file its link names.
    const QString written =
        absoluteTarget == QFileInfo(targetPath).absoluteFilePath() ? targetPath : absoluteTarget;
    if (target.isDir()) {
        throw ProjectFileError(QStringLiteral("it is a folder, not a file"),
                               QStringLiteral("\"%1\" is a folder").arg(written));
    }
    if (target.exists() && IsReadOnly(absoluteTarget)) {
        throw ProjectFileError(QStringLiteral("it is read-only"),
                               QStringLiteral("\"%1\" is read-only").arg(written));
    }
    const QString folder = target.absolutePath();
    if (const QFileInfo parent(folder); !parent.isDir()) {
        throw ProjectFileError(
            QStringLiteral("its folder does not exist"),
            parent.exists() ? QStringLiteral("\"%1\" is a file, not a folder").arg(folder)
                            : QStringLiteral("The folder \"%1\" does not exist").arg(folder));
    }
    if (work.TransactionDepth() > 0) {
        throw DbError(QStringLiteral("A project file cannot be written inside a transaction"));
    }

    RemoveLeftTemporaries(folder, target.fileName());
    QString temporary;
    {
        QTemporaryFile file(QDir(folder).filePath(TemporaryTemplate(target.fileName())));
        if (!file.open()) {
            throw ProjectFileError(QStringLiteral("its folder cannot be written to"),
                                   QStringLiteral("Cannot write in the folder \"%1\": %2")
                                       .arg(folder, file.errorString()));
        }
        file.setAutoRemove(false);
        temporary = file.fileName();
    }

    WriteStep current = WriteStep::CopyTables;
    std::optional<std::pair<dev_t, ino_t>> checkedFile;
    auto step = [&](WriteStep s) {
        current = s;
        if (options.beforeStep) options.beforeStep(s);
    };
    try {
        step(WriteStep::CopyTables);
        // The finished file is flushed to disk once, below, before it replaces the target.
        work.WriteTablesToNewFile(temporary, work.TableNames(), options.maxPageCount);
        step(WriteStep::CheckFile);
        // The bytes are taken before the check reads them: bytes that differ later were
        // changed after the check.
        QByteArray checked = FileBytes(temporary);
        const auto readBack = [&] {
            if (std::optional<Problem> why = CheckFile(temporary, true)) {
                throw ProjectFileError(
                    QStringLiteral("it did not read back as a project file: ") +
                        ReadBackReason(*why),
                    QStringLiteral("The new file was not written correctly: ") + why->detail);
            }
        };
        readBack();
        step(WriteStep::SyncFile);
        // The new file gets the old file's permissions, else those a new file gets here.
        mode_t mode = 0;
        struct stat old {};
        if (::stat(QFile::encodeName(absoluteTarget).constData(), &old) == 0) {
            mode = old.st_mode & 07777;
        } else {
            const mode_t mask = ::umask(0);
            ::umask(mask);
            mode = 0666 & ~mask;
        }
        ::chmod(QFile::encodeName(temporary).constData(), mode);
        SyncPath(temporary, false);
        step(WriteStep::Replace);
        // Only the bytes checked replace the old file; a rename keeps them as they are.
        if (FileBytes(temporary) != checked) readBack();
        checkedFile = FileIdentity(temporary);
        // The old file's companions would otherwise be taken as the new file's.
        RemoveCompanions(absoluteTarget);
        if (::rename(QFile::encodeName(temporary).constData(),
                     QFile::encodeName(absoluteTarget).constData()) != 0) {
            throw DbError(
                QStringLiteral("Cannot replace \"%1\": %2").arg(written, SystemError(errno)));
        }
    } catch (const ProjectFileError&) {
        RemoveWithCompanions(temporary);
        throw;
    } catch (const DbError& e) {
        RemoveWithCompanions(temporary);
        static const QString kStepFailure[] = {
            QStringLiteral("it could not be written"),
            QStringLiteral("it did not read back as a project file"),
            QStringLiteral("it could not be written to the disk"),
            QStringLiteral("the old file could not be replaced")};
        throw ProjectFileError(WriteFailure(e, folder, kStepFailure[static_cast<int>(current)]),
                               e.Message());
    } catch (...) {
        RemoveWithCompanions(temporary);
        throw;
    }
    try {
        SyncPath(folder, true);
    } catch (const DbError& e) {
        throw ProjectFileError(QStringLiteral("it could not be written to the disk"), e.Message());
    }
    step(WriteStep::CheckSaved);
    // The file checked before the rename, with nothing beside it that Open would read as
    // part of it, opens as it did unless another program holds it or left unfinished
    // changes beside it; anything else is checked again in full.
    const bool unchanged = checkedFile && FileIdentity(absoluteTarget) == checkedFile &&
                           !QFileInfo::exists(absoluteTarget + QStringLiteral("-wal"));
    if (std::optional<Problem> why =
            unchanged ? OpenProblem(absoluteTarget) : CheckFile(absoluteTarget, true)) {
        throw ProjectFileError(
            QStringLiteral("it does not open after saving: ") + ReadBackReason(*why),
            QStringLiteral("The saved file does not open: ") + why->detail);
    }
}

ReservedFile ReservedProjectFile(const QString& path, const QString& templatePath,
                                 const QString& workPath) {
    if (path.isEmpty()) return ReservedFile::None;
    if (SamePath(path, templatePath)) return ReservedFile::Template;
    if (SamePath(path, workPath)) return ReservedFile::WorkingCopy;
    if (!workPath.isEmpty()) {
        for (const QString& s : kCompanionSuffixes + QStringList{QStringLiteral(".lock")}) {
            if (SamePath(path, workPath + s)) return ReservedFile::WorkingCopy;
        }
    }
    return ReservedFile::None;
}

bool IsReservedProjectPath(const QString& path, const QString& templatePath,
                           const QString& workPath) {
    return ReservedProjectFile(path, templatePath, workPath) != ReservedFile::None;
}

ReportRow ReadReportRow(Database& db, const QString& resultsTable) {
    const QString vorn = QuoteName(schema::kVorn);
    const QString results = QuoteName(resultsTable);
    for (const QString& table : {schema::kVorn, resultsTable}) {
        if (!db.HasTable(table))
            throw DbError(QStringLiteral("The table %1 is missing").arg(table));
        const int64_t rows = db.RowCount(table);
        if (rows != 1) {
            throw DbError(QStringLiteral("The table %1 holds %2 rows where it must hold one")
                              .arg(table)
                              .arg(rows));
        }
    }
    const QueryResult result =
        db.Query(QStringLiteral("SELECT %1.*, %2.* FROM %1, %2").arg(vorn, results));
    ReportRow row;
    if (result.rows.empty()) return row;
    for (qsizetype i = 0; i < result.columns.size(); ++i)
        row.insert(result.columns.at(i), result.rows.front().at(i));
    return row;
}

QString LockFilePath(const QString& workPath) { return workPath + QStringLiteral(".lock"); }

WorkingCopyLock::~WorkingCopyLock() { Release(); }

bool WorkingCopyLock::Acquire(const QString& workPath) {
    if (fd_ >= 0) return true;
    const QString lockPath = LockFilePath(workPath);
    const int fd =
        ::open(QFile::encodeName(lockPath).constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        error_ = QStringLiteral("Cannot create the lock file \"%1\": %2")
                     .arg(lockPath, SystemError(errno));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        const int error = errno;
        ::close(fd);
        error_ = error == EWOULDBLOCK
                     ? QStringLiteral(
                           "The working file \"%1\" is in use by another running "
                           "copy of the application")
                           .arg(workPath)
                     : QStringLiteral("Cannot lock \"%1\": %2").arg(lockPath, SystemError(error));
        return false;
    }
    fd_ = fd;
    error_.clear();
    return true;
}

void WorkingCopyLock::Release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    fd_ = -1;
}

}  // namespace orv
