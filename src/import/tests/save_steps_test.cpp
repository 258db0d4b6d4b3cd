// Every save that changes a book, stopped after each of its steps as a kill
// there would stop it: the next load finds the book and its marks all old
// before the journal is in place, and all new from then on. The steps come
// from the atomic writers themselves, so this cannot miss one or depend on
// timing.
#include "BookChange.h"
#include "Maintenance.h"
#include "ReadRecords.h"
#include "RecipeSourceFactory.h"
#include "program_folder.h"
#include "stopped_save.h"
#include "text_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <map>
#include <sstream>

namespace {

class SaveStepsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(program_.valid());
        DefaultFolderLibrary(program_.zpath()).CreateFolders();
        write_text(page_path(), "<HTML><BODY>\r\n<B>Leek</B>\r\nleeks\r\n<B>Pea</B>\r\npeas\r\n</BODY></HTML>\r\n");
    }

    std::string book_path() const { return program_.library() + "/Big_1"; }
    std::string page_path() const { return program_.path() + "/page"; }

    // The old book: two titles twice, each record marked with its body.
    void make_old_book() const
    {
        BookDatabase book;
        const char* const titles[] = {"A", "B", "A", "C", "B", "D"};
        for (unsigned i = 0; i < std::size(titles); ++i) {
            NameTaggedRecord record;
            record.set("TITLE", titles[i]);
            record.set("CONTENT", zstring(("body " + std::to_string(i)).c_str()));
            book.records().append(record);
            book.SetMark(i, "FOR", zstring(("body " + std::to_string(i)).c_str()));
        }
        File file{zstring(book_path())};
        ASSERT_TRUE(book.Save(file));
    }

    // The book on disk as the next program loads it: each record's title
    // and its mark.
    std::string on_disk() const
    {
        BookDatabase book;
        File file{zstring(book_path())};
        EXPECT_TRUE(book.Load(file));
        std::string rows;
        for (unsigned i = 0; i < book.record_count(); ++i) {
            zstring mark("-");
            book.record_marks()[i].get("FOR", mark);
            rows += std::string(TitleCaption(book.record(i))) + "/" + mark.str() + " ";
        }
        return rows;
    }

    BookDatabase loaded() const
    {
        BookDatabase book;
        File file{zstring(book_path())};
        book.Load(file);
        return book;
    }

    // A new book of the library under the old one's name, saved as the
    // import worker and the book tool save one.
    void save_new_book(BookDatabase& book) const
    {
        book.set_file_name(zstring(book_path()));
        const WriteLock lock(zstring(program_.library()));
        zstring message;
        SaveNewBook(book, message);
    }

    TemporaryProgramFolder program_;
};

struct Save {
    const char* kind;
    std::function<void()> run;
};

}  // namespace

TEST_F(SaveStepsTest, AfterEveryStepOfEverySaveTheNextLoadFindsAllOldOrAllNew)
{
    const Save saves[] = {
        {"replace",
         [this] {
             BookDatabase book;
             NameTaggedRecord record;
             record.set("TITLE", "Replacement");
             book.records().append(record);
             save_new_book(book);
         }},
        {"dedup",
         [this] {
             BookDatabase book = loaded();
             const BookChange change(book);
             unsigned count = 0;
             std::ostringstream report;
             zstring message;
             RemoveDuplicatesAndSave(book, count, report, message);
         }},
        {"delete",
         [this] {
             BookDatabase book = loaded();
             const BookChange change(book);
             zstring title;
             zstring message;
             DeleteRecordAndSave(book, 1, title, message);
         }},
        {"import",
         [this] {
             zstring message;
             const std::unique_ptr<RecipeSource> source =
                 open_recipe_source(File(zstring(page_path())), nullptr, message);
             BookDatabase book;
             ReadRecordsInto(book, *source);
             save_new_book(book);
         }},
        {"favourites",
         [this] {
             BookDatabase book = loaded();
             const BookChange change(book);
             book.SetMark(5, "FOR", "body 3");
             book.WriteFavorites();
         }},
    };
    // step -> kind -> what the next load found
    std::map<std::string, std::map<std::string, std::string>> table;
    std::vector<std::string> steps_in_order;
    for (const Save& save : saves) {
        make_old_book();
        const std::string old_rows = on_disk();
        save.run();
        const std::string new_rows = on_disk();
        ASSERT_NE(old_rows, new_rows) << save.kind;

        std::map<std::string, int> seen;
        for (int n = 1;; ++n) {
            make_old_book();
            const std::string step = save_stopped_at(n, save.run);
            ASSERT_NE(step, "failed") << save.kind << " step " << n;
            if (step.empty())
                break;
            const std::string label = step + " " + std::to_string(++seen[step]);
            const std::string rows = on_disk();
            const bool is_new = step == "journal in place" || step == "renamed" || step == "journal removed";
            EXPECT_EQ(rows, is_new ? new_rows : old_rows) << save.kind << ", stopped after " << label;
            table[label][save.kind] = rows == old_rows ? "old" : rows == new_rows ? "new" : "MIXED";
            if (std::find(steps_in_order.begin(), steps_in_order.end(), label) == steps_in_order.end())
                steps_in_order.push_back(label);
        }
        // The next save clears what the stopped ones left.
        save.run();
        EXPECT_EQ(folder_entries(program_.library()),
                  (std::vector<std::string>{".kitchenry-lock", "Big_1", "Big_1.best", "Big_1.meta"}))
            << save.kind;
    }

    std::printf("| stopped after | replace | dedup | delete | import | favourites |\n|---|---|---|---|---|---|\n");
    for (const std::string& step : steps_in_order) {
        std::printf("| %s |", step.c_str());
        for (const Save& save : saves) {
            const auto found = table[step].find(save.kind);
            std::printf(" %s |", found == table[step].end() ? "-" : found->second.c_str());
        }
        std::printf("\n");
    }
}
