// Texts stored as bytes that are no UTF-8, as another program may write them into a project
// file, and each stored value read back as its storage class and bytes; both straight
// through the sqlite3 library.
#pragma once

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <QFile>
#include <QString>
#include <QStringList>

namespace orv::test {

// Texts of bytes that are no UTF-8 (Latin-1 "Café", a lead byte alone, a UTF-16 byte order
// mark, an overlong NUL, an encoded surrogate) where another program may have stored them
// in a project file: a field no window writes, the project's name, which every save stores
// from its box, the option names and a custom schedule's activity.
struct StoredText {
    const char* table;
    const char* column;
    const char* hex;
};
inline const StoredText kNoUtf8Fields[] = {
    {"VORN", "SurfaceOne", "436166E9"},      {"VORN", "ProjectName", "436166E9"},
    {"VORN", "ConstOptionOneLabel", "C3"},   {"VORN", "ConstOptionTwoLabel", "FFFE"},
    {"VORN", "MaintOptionOneLabel", "C080"}, {"VORN", "MaintOptionTwoLabel", "EDA080"},
    {"CustomACAG", "OptOneOne", "436166E9"},
};

// Runs `sql` on the database file `path`, each row's columns joined by '|'.
inline QStringList RawSql(const QString& path, const QString& sql) {
    QStringList out;
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READWRITE, nullptr) !=
        SQLITE_OK) {
        ADD_FAILURE() << "cannot open " << path.toStdString();
        sqlite3_close(db);
        return out;
    }
    const auto row = [](void* into, int n, char** values, char**) {
        QStringList fields;
        for (int i = 0; i < n; ++i) fields << QString::fromLatin1(values[i] ? values[i] : "NULL");
        static_cast<QStringList*>(into)->append(fields.join('|'));
        return 0;
    };
    char* message = nullptr;
    if (sqlite3_exec(db, sql.toUtf8().constData(), row, &out, &message) != SQLITE_OK)
        ADD_FAILURE() << sql.toStdString() << ": " << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
    return out;
}

// Stores the bytes `hex` as the text of `column` in every row of `table`.
inline void StoreTextBytes(const QString& path, const QString& table, const QString& column,
                           const QString& hex) {
    RawSql(
        path,
        QStringLiteral("UPDATE \"%1\" SET \"%2\" = CAST(X'%3' AS TEXT)").arg(table, column, hex));
}

// Stores each text of kNoUtf8Fields in the project file `path`.
inline void StoreNoUtf8Fields(const QString& path) {
    for (const StoredText& f : kNoUtf8Fields) StoreTextBytes(path, f.table, f.column, f.hex);
}

// "storage class:hex" of `column` in each row of `table`.
inline QStringList StoredBytes(const QString& path, const QString& table, const QString& column) {
    return RawSql(path, QStringLiteral("SELECT typeof(\"%2\") || ':' || hex(\"%2\") FROM \"%1\"")
                            .arg(table, column));
}

// "table.column=storage class:hex" of every value of every table, row by row.
inline QStringList AllStoredBytes(const QString& path) {
    QStringList out;
    for (const QString& table :
         RawSql(path, "SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name")) {
        for (const QString& column :
             RawSql(path, QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table))) {
            for (const QString& value : StoredBytes(path, table, column))
                out << table + "." + column + "=" + value;
        }
    }
    return out;
}

}  // namespace orv::test
