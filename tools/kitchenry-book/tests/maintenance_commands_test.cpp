// kitchenry-book dups, csv, dedup, delete and import.
#include "Common.h"
#include "marked_books.h"
#include "tool_run.h"
#include "text_files.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Writes the bytes unchanged in binary mode, replacing any earlier content. The stream is a
// temporary, so it is flushed and closed at the end of the statement, before a later read of the
// same file.
void write_bytes(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Every entry of the folder, hidden ones too, sorted.
std::vector<std::string> folder_names(const QString& folder)
{
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.toStdString()))
        names.push_back(entry.path().filename().string());
    // The directory iterator gives no set order, so sorting is what lets a test compare the result
    // against a fixed list. It never yields "." or "..", but it does yield names that start with a
    // dot, such as the lock file.
    std::sort(names.begin(), names.end());
    return names;
}

// Each test gets a fresh temporary directory with the library "_L_" inside it. Pages written
// through page() lie beside the library, not in it, so they never show up as books.
class MaintenanceCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkdir("_L_"));
    }

    QString library() const { return dir_.path() + "/_L_"; }
    std::string page(const char* name) const { return dir_.path().toStdString() + "/" + name; }

    // A null title leaves the record with no TITLE field. Every record gets CONTENT "x", and no
    // marks are set, unlike save_marked_book. The full path is returned so that it can be passed
    // straight to the tool.
    QString add_book(const char* file, const std::vector<const char*>& titles)
    {
        BookDatabase book;
        for (unsigned i = 0; i < titles.size(); ++i) {
            NameTaggedRecord record;
            if (titles[i])
                record.set("TITLE", titles[i]);
            record.set("CONTENT", "x");
            book.records().append(record);
        }
        const QString path = library() + "/" + file;
        File target(zstring(path.toStdString()));
        // EXPECT rather than ASSERT, because gtest's ASSERT macros only work in functions that
        // return void.
        EXPECT_TRUE(book.Save(target));
        return path;
    }

    QTemporaryDir dir_;
};

}  // namespace

// Of the five records, "Pie" is the only title that repeats. The two untitled records still give a
// single "Title field not found" line, and the expected text fixes the report's exact layout.
TEST_F(MaintenanceCommandsTest, DupsPrintsTheReportOfTheBooksTitles)
{
    const QString book = add_book("Pies_4", {"Pie", "Cake", "Pie", nullptr, nullptr});
    const ToolRun run = run_tool({"dups", book});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, "Duplicate Titles\n================\nERROR: Title field not found\nPie\n========\n2 detected.\n");

    // A book that is not there gives exit code 1 with a message. A call with no book at all is a
    // usage error and gives 2.
    const ToolRun missing = run_tool({"dups", library() + "/None_1"});
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_FALSE(missing.err.empty());
    EXPECT_EQ(run_tool({"dups"}).exit_code, 2);
}

// The expected output lists Pies_4 before Soups_1, although Soups_1 was added first. Quotes inside
// a title are written as they are, not doubled. A comma stays inside its quoted field, and a
// record with no TITLE gives an empty quoted field.
TEST_F(MaintenanceCommandsTest, CsvListsEveryBookInListingOrder)
{
    add_book("Soups_1", {"Leek"});
    add_book("Pies_4", {"The \"Best\" Pie", "Cake, iced", nullptr});
    const ToolRun run = run_tool({"csv", library()});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, "\"Pies_4\",\"The \"Best\" Pie\"\n\"Pies_4\",\"Cake, iced\"\n\"Pies_4\",\"\"\n"
                       "\"Soups_1\",\"Leek\"\n");
    // A library folder that does not exist is not an error here: exit code 0 and no output.
    const ToolRun empty = run_tool({"csv", dir_.path() + "/nothing"});
    EXPECT_EQ(empty.exit_code, 0);
    EXPECT_TRUE(empty.out.empty());
}

// Two of the five records are repeats, so the tool prints 2. The kept records come out as Cake,
// Pie, Tart, not in their saved order, and each still shows "own", so every mark moved with its
// record.
TEST_F(MaintenanceCommandsTest, DedupRemovesRepeatsAndKeepsTheMarksOnTheirRecords)
{
    const std::string book = library().toStdString() + "/Pies_4";
    save_marked_book(book, {"Pie", "Cake", "Pie", "Tart", "Cake"});
    const ToolRun run = run_tool({"dedup", QString::fromStdString(book)});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "2\n");
    EXPECT_EQ(marked_rows(book), (std::vector<std::string>{"Cake/own", "Pie/own", "Tart/own"}));

    EXPECT_EQ(run_tool({"dedup"}).exit_code, 2);
    expect_one_error_line(run_tool({"dedup", library() + "/None_1"}), "a missing book");
}

TEST_F(MaintenanceCommandsTest, DeleteRemovesRecordNAndPrintsItsTitle)
{
    const std::string book = library().toStdString() + "/Pies_4";
    save_marked_book(book, {"Pie", "Cake", "Tart"});
    // The record number counts from zero, so 1 removes "Cake".
    const ToolRun run = run_tool({"delete", QString::fromStdString(book), "1"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "Cake\n");
    EXPECT_EQ(marked_rows(book), (std::vector<std::string>{"Pie/own", "Tart/own"}));

    // After the delete only two records remain, so index 2 is past the end. The malformed numbers
    // below are usage errors (exit code 2), and the book is checked afterwards to show that none
    // of these runs changed it.
    expect_one_error_line(run_tool({"delete", QString::fromStdString(book), "2"}), "past the end");
    for (const char* n : {"x", "-1", "", "1x"})
        EXPECT_EQ(run_tool({"delete", QString::fromStdString(book), n}).exit_code, 2) << n;
    EXPECT_EQ(marked_rows(book), (std::vector<std::string>{"Pie/own", "Tart/own"}));
}

TEST_F(MaintenanceCommandsTest, ADamagedBookIsNotRewritten)
{
    const std::string book = library().toStdString() + "/Pies_4";
    save_marked_book(book, {"Pie", "Pie", "Tart"});
    std::string bytes = read_text(book);
    // Cutting the file in half damages it. Both commands must then refuse with one error line and
    // leave the bytes exactly as they were.
    bytes.resize(bytes.size() / 2);
    write_bytes(book, bytes);
    for (const QStringList& command : {QStringList{"dedup"}, QStringList{"delete"}}) {
        QStringList arguments = command;
        arguments << QString::fromStdString(book);
        // delete also needs a record number, so "0" is added to keep the call well formed and
        // reach the damaged-book check.
        if (command[0] == "delete")
            arguments << "0";
        expect_one_error_line(run_tool(arguments), command[0].toStdString());
        EXPECT_EQ(read_text(book), bytes);
    }
}

TEST_F(MaintenanceCommandsTest, ImportMakesALibraryBookByTheWindowsRules)
{
    write_bytes(page("a.html"), "<B>One</B>1<B>Two</B>2<B>Three</B>3");
    write_bytes(page("b.html"), "<B>Four</B>4");
    const QString a = QString::fromStdString(page("a.html"));
    const QString b = QString::fromStdString(page("b.html"));
    const std::string book = library().toStdString() + "/Soups_3";

    // The book's file name is made from the title and the number, "Soups" and "3" giving Soups_3.
    // Each bold title on the page starts a record, titles come out in upper case, and the new
    // records carry no marks ("-").
    const ToolRun run = run_tool({"import", a, library(), "Soups", "3"});
    EXPECT_EQ(run.exit_code, 0) << run.err;
    EXPECT_EQ(run.out, "3\n");
    EXPECT_EQ(marked_rows(book), (std::vector<std::string>{"ONE/-", "TWO/-", "THREE/-"}));

    // An existing book is replaced only when asked to, and then without the
    // marks that belonged to its old recipes.
    save_marked_book(book, {"Old"});
    const std::string old_bytes = read_text(book);
    expect_one_error_line(run_tool({"import", b, library(), "Soups", "3"}), "an existing book");
    EXPECT_EQ(read_text(book), old_bytes);
    const ToolRun replaced = run_tool({"import", b, library(), "Soups", "3", "--replace"});
    EXPECT_EQ(replaced.exit_code, 0) << replaced.err;
    EXPECT_EQ(marked_rows(book), (std::vector<std::string>{"FOUR/-"}));

    // A slash, "..", an empty title or a backslash is each refused with the same message, so no
    // book name can point outside the library.
    for (const char* title : {"a/b", "..", "", "x\\y"}) {
        const ToolRun refused = run_tool({"import", a, library(), title, "1"});
        expect_one_error_line(refused, title);
        EXPECT_NE(refused.err.find("Invalid book or file name."), std::string::npos) << refused.err;
    }
    expect_one_error_line(run_tool({"import", QString::fromStdString(page("none.html")), library(), "New", "1"}),
                          "a missing page");
    expect_one_error_line(run_tool({"import", a, dir_.path() + "/none", "New", "1"}), "a missing library");
    for (const QStringList& wrong : {QStringList{"import", a, library(), "New", "x"}, QStringList{"import", a, library()}})
        EXPECT_EQ(run_tool(wrong).exit_code, 2) << wrong.join(" ").toStdString();
    // After all the refused runs, the library holds only the lock file, Soups_3 and its ".best"
    // and ".meta" files. So no failed run left anything behind.
    EXPECT_EQ(folder_names(library()),
              (std::vector<std::string>{".kitchenry-lock", "Soups_3", "Soups_3.best", "Soups_3.meta"}));
}

TEST_F(MaintenanceCommandsTest, CsvLeavesOutANameThatWouldLeadOutOfTheLibrary)
{
    // "..\secret_1" in the library would be this file through the naming rule.
    add_book("Soups_1", {"Leek"});
    const std::string outside = dir_.path().toStdString() + "/secret_1";
    save_marked_book(outside, {"Secret"});
    add_book("Hostile_1", {"Hostile"});
    // A POSIX file name may contain a backslash, so this rename gives the library an entry
    // literally named "..\secret_1".
    ASSERT_TRUE(QFile::rename(library() + "/Hostile_1", library() + "/..\\secret_1"));
    const std::string secret = read_text(outside);

    const ToolRun run = run_tool({"csv", library()});
    EXPECT_EQ(run.exit_code, 0);
    // Both csv and books skip the hostile entry, and the outside file is read again to show that
    // it is byte-for-byte unchanged. The books line is the title, the number and the file name,
    // separated by tabs.
    EXPECT_EQ(run.out, "\"Soups_1\",\"Leek\"\n");
    EXPECT_EQ(run_tool({"books", library()}).out, "Soups\t1\tSoups_1\n");
    EXPECT_EQ(read_text(outside), secret);
}
