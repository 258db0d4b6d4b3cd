// kitchenry-book dups and csv.
#include "Common.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

namespace {

class MaintenanceCommandsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        ASSERT_TRUE(QDir(dir_.path()).mkdir("_L_"));
    }

    QString library() const { return dir_.path() + "/_L_"; }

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
        EXPECT_TRUE(book.Save(target));
        return path;
    }

    QTemporaryDir dir_;
};

}  // namespace

TEST_F(MaintenanceCommandsTest, DupsPrintsTheReportOfTheBooksTitles)
{
    const QString book = add_book("Pies_4", {"Pie", "Cake", "Pie", nullptr, nullptr});
    const ToolRun run = run_tool({"dups", book});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, "Duplicate Titles\n================\nERROR: Title field not found\nPie\n========\n2 detected.\n");

    const ToolRun missing = run_tool({"dups", library() + "/None_1"});
    EXPECT_EQ(missing.exit_code, 1);
    EXPECT_FALSE(missing.err.empty());
    EXPECT_EQ(run_tool({"dups"}).exit_code, 2);
}

TEST_F(MaintenanceCommandsTest, CsvListsEveryBookInListingOrder)
{
    add_book("Soups_1", {"Leek"});
    add_book("Pies_4", {"The \"Best\" Pie", "Cake, iced", nullptr});
    const ToolRun run = run_tool({"csv", library()});
    EXPECT_EQ(run.exit_code, 0);
    EXPECT_EQ(run.out, "\"Pies_4\",\"The \"Best\" Pie\"\n\"Pies_4\",\"Cake, iced\"\n\"Pies_4\",\"\"\n"
                       "\"Soups_1\",\"Leek\"\n");
    const ToolRun empty = run_tool({"csv", dir_.path() + "/nothing"});
    EXPECT_EQ(empty.exit_code, 0);
    EXPECT_TRUE(empty.out.empty());
}
