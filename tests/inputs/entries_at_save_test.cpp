// What is typed into the data entry or unit cost window and still stands in its box when a
// file command saves the project is in the saved file.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "analysis/custom_aggregate/fm_custom_acag.h"
#include "analysis/custom_window_fixture.h"
#include "inputs_fixture.h"
#include "store/schema.h"
#include "support/stored_bytes.h"

using namespace orv;
using namespace orv::test;

namespace {

class EntriesAtSaveTest : public InputsTest {};

TEST_F(EntriesAtSaveTest, AnEntryStillInItsBoxIsSavedByEveryCommandThatSaves) {
    struct Entry {
        const char* what;
        std::function<TextBox*()> show;
        const char* text;
        const char* field;
        QVariant stored;
    };
    const Entry entries[] = {
        {"a project name",
         [this] {
             UserActivates(&entry());
             return entry().TbxName;
         },
         "Route 9", "ProjectName", "Route 9"},
        {"a unit cost",
         [this] {
             menu("MenuEditSetCosts");
             return costs().TbxAsphaltCost;
         },
         "1.75", "AsphaltCementCost", 1.75},
    };
    const char* const commands[] = {"MenuFileSave", "MenuFileSaveAs", "MenuFileExit", "MenuFileNew",
                                    "MenuFileOpen"};
    const QString file = path("p.mdb");
    for (const Entry& e : entries) {
        for (const char* command : commands) {
            SCOPED_TRACE(std::string(e.what) + " / " + command);
            QFile::remove(file);
            restart();
            UserActivates(&main());
            main().fmLogo().CmdOK->click();
            Settle();
            backend().fileNames = {file};
            menu("MenuFileSaveAs");
            ASSERT_TRUE(QFile::exists(file));
            type(e.show(), e.text);

            // Save As to the same file, confirmed; Open's dialog is cancelled.
            backend().fileNames = {file, std::nullopt};
            backend().answers = {MsgAnswer::Yes, MsgAnswer::Yes};
            menu(command);
            const QVariant stored = StoredInFile(file, "VORN", e.field);
            if (e.stored.typeId() == QMetaType::QString)
                EXPECT_EQ(stored.toString(), e.stored.toString());
            else
                EXPECT_EQ(stored.toDouble(), e.stored.toDouble());
        }
    }
}

class StoredBytesAtSaveTest : public CustomWindowTest {};

// A project file another program wrote with texts of bytes that are no UTF-8 opens, goes
// through the windows that show those texts and store what they show (the data entry
// window at every save, Define Options' Save, the custom schedule at its activation and at
// the save) and is saved with the same bytes; only the text the user changed is stored
// anew, as typed.
TEST_F(StoredBytesAtSaveTest, TextsThatAreNoUtf8KeepTheirBytesUnlessChanged) {
    const QString file = path("other program.mdb");
    schema::WriteTemplate(file);
    {
        Database db = Database::Open(file);
        Recordset vorn(db, "VORN");
        vorn.Edit();
        for (const auto& [field, value] : CustomProjectFields("Aggregate"))
            vorn.SetField(field, value);
        vorn.Update();
        db.Execute("UPDATE CustomACAG SET OptOneOneYear = 10");
    }
    StoreNoUtf8Fields(file);
    backend().fileNames = {file};
    menu("MenuFileOpen");
    const QString cafe = QString::fromUtf8("Caf\xEF\xBF\xBD");
    EXPECT_EQ(entry().TbxName->Text(), cafe);

    menu("MenuEditDefineOptions");
    type(names().TbxMaintOptionTwo, "Seal Coat");
    names().CmdSave->click();
    Settle();
    calculate();
    FmCustomACAG& custom = main().fmCustomACAG();
    ASSERT_TRUE(custom.Visible());
    EXPECT_EQ(custom.Opt(0).Activity[1]->Text(), cafe);
    const QString saved = path("saved.mdb");
    backend().fileNames = {saved};
    menu("MenuFileSaveAs");
    ASSERT_TRUE(QFile::exists(saved));
    for (const StoredText& f : kNoUtf8Fields) {
        const QString column = QString::fromLatin1(f.column);
        const QString hex = column == "MaintOptionTwoLabel"
                                ? QString::fromLatin1(QByteArray("Seal Coat").toHex().toUpper())
                                : QString::fromLatin1(f.hex);
        EXPECT_EQ(StoredBytes(saved, f.table, column), QStringList{"text:" + hex})
            << f.table << "." << f.column;
    }
    for (const auto& m : backend().messages) ADD_FAILURE() << m.text.toStdString();
}

}  // namespace
