// What is typed into the data entry or unit cost window and still stands in its box when a
// file command saves the project is in the saved file.
#include <gtest/gtest.h>

#include <QFile>
#include <functional>

#include "analysis/custom_window_fixture.h"
#include "inputs_fixture.h"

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

}  // namespace
