/*
 * Tests ReadAheadReader wrapped around a MealMasterReader against the reader used alone. It must
 * give the same stored records in the same order and start over when reopened. Its bytes_read must
 * never shrink, and destroying it mid-file must be possible. The fixture writes 1000 generated
 * recipes for the readers to share.
 */
#include "MealMasterReader.h"
#include "ReadAheadReader.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

// Enough recipes for several batches, each telling itself apart.
std::string many_recipes(unsigned count)
{
    std::string text;
    for (unsigned n = 0; n < count; ++n) {
        const std::string number = std::to_string(n);
        // Each recipe's title and direction carry its number, and its amount cycles from 1 to 9,
        // so no two stored records are equal.
        text += "MMMMM----- Recipe via Meal-Master (tm) v8.05\n Title: Tea " + number + "\n Categories: Drinks\n\n";
        text += "      " + std::to_string(n % 9 + 1) + " c  water\n\n  Brew " + number + " times.\nMMMMM\n\n";
    }
    return text;
}

class ReadAheadReaderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        path_ = dir_.filePath("recipes.mmf").toStdString();
        std::ofstream(path_, std::ios::binary) << many_recipes(recipe_count);
    }

    // Every record's stored form, read with the source opened on the file.
    std::vector<std::string> records(RecipeSource& source)
    {
        zstring message;
        EXPECT_TRUE(source.open(File(path_.c_str()), message)) << message.str();
        std::vector<std::string> forms;
        NameTaggedRecord record;
        // Reads until next() fails, keeping each record's stored form for comparison.
        while (source.next(record))
            forms.emplace_back(record.view().form());
        EXPECT_FALSE(source.next(record)) << "the end stays the end";
        EXPECT_EQ(source.bytes_read(), source.total_bytes());
        return forms;
    }

    // 1000 recipes span several batches of reading ahead.
    static constexpr unsigned recipe_count = 1000;
    QTemporaryDir dir_;
    std::string path_;
};

}  // namespace

TEST_F(ReadAheadReaderTest, GivesTheRecordsOfTheReaderInOrder)
{
    MealMasterReader alone;
    const std::vector<std::string> expected = records(alone);
    ASSERT_EQ(expected.size(), recipe_count);

    // The wrapper takes ownership of the reader it reads through.
    ReadAheadReader ahead(std::make_unique<MealMasterReader>());
    EXPECT_EQ(records(ahead), expected);
    // A second open on the same wrapper must reset it and give the full list again.
    EXPECT_EQ(records(ahead), expected) << "opened again, it reads from the start";
}

TEST_F(ReadAheadReaderTest, ProgressOnlyGrowsAndALeftReaderStops)
{
    auto ahead = std::make_unique<ReadAheadReader>(std::make_unique<MealMasterReader>());
    zstring message;
    ASSERT_TRUE(ahead->open(File(path_.c_str()), message));
    // Nothing counts as read straight after open, even though reading ahead may have begun.
    EXPECT_EQ(ahead->bytes_read(), 0);
    NameTaggedRecord record;
    std::int64_t before = 0;
    // Takes 300 of the 1000 records, checking after each that progress has not gone back.
    for (int n = 0; n < 300; ++n) {
        ASSERT_TRUE(ahead->next(record));
        EXPECT_GE(ahead->bytes_read(), before);
        before = ahead->bytes_read();
    }
    EXPECT_GT(before, 0);
    // Progress below the total shows that reading stopped partway, which sets up the destruction
    // below.
    EXPECT_LT(before, ahead->total_bytes());
    // Left half read, as a closed window leaves an import: the thread ends.
    ahead.reset();
}
