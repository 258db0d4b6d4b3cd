/*
 * Tests the book maintenance routines: the duplicate-title report and removal, deleting one
 * record, random selection and the title line written to a CSV. Helpers build a book from a list
 * of titles, where a null entry leaves the record without a title. Each record's content is "body
 * N" with its position N, so a test can tell which record survived by reading its content. Marks
 * are kept per record position, so the tests check that a kept or moved record takes its marks
 * with it.
 */
#include "Maintenance.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

BookDatabase book_of(const std::vector<const char*>& titles)
{
    BookDatabase book;
    for (unsigned i = 0; i < titles.size(); ++i) {
        NameTaggedRecord r;
        if (titles[i])
            r.set("TITLE", titles[i]);
        r.set("CONTENT", zstring(("body " + std::to_string(i)).c_str()));
        book.records().append(r);
    }
    return book;
}

std::string content_of(RecordView r)
{
    zstring value;
    r.get("CONTENT", value);
    return value.str();
}

// Runs the report over plain strings through an index callback, so it can be tested without a
// book; count receives the number found.
std::string report_of(const std::vector<std::string>& titles, unsigned& count)
{
    std::ostringstream report;
    DuplicateTitlesReport(
        static_cast<unsigned>(titles.size()), [&titles](unsigned n) { return std::string_view(titles[n]); }, report,
        count);
    return report.str();
}

// Reads straight from the book's per-record mark list; an unset key leaves the value empty.
zstring mark_of(BookDatabase& book, unsigned index, const char* key)
{
    zstring value;
    book.record_marks()[index].get(key, value);
    return value;
}

}  // namespace

TEST(DuplicateReportTest, ListsEachRepeatOnceAfterSorting)
{
    unsigned count = 99;
    // Titles are sorted and each repeated title is named once.
    EXPECT_EQ(report_of({"Pie", "Cake", "Pie"}, count),
              "Duplicate Titles\n================\nPie\n========\n1 detected.\n");
    EXPECT_EQ(count, 1u);
    // Three copies of A give two repeats, and b, B, b give one more, so case matters and the count
    // is 3.
    report_of({"A", "A", "A", "b", "B", "b"}, count);
    EXPECT_EQ(count, 3u);
    // With no titles the headings and a zero count are still written.
    EXPECT_EQ(report_of({}, count), "Duplicate Titles\n================\n========\n0 detected.\n");
}

TEST(RemoveDuplicatesTest, KeepsTheFirstOfEachTitleWithItsMarks)
{
    BookDatabase book = book_of({"Pie", "Cake", "Pie", nullptr, "Cake", nullptr});
    book.SetMark(2, favorite_mark_key, "1");  // a later Pie: removed
    book.SetMark(4, favorite_mark_key, "0");  // a later Cake: removed
    book.SetMark(1, favorite_mark_key, "1");  // the first Cake: kept
    unsigned count = 0;
    std::ostringstream written;
    RemoveDuplicateTitles(book, written, count);
    const zstring report(written.str());
    // Three are deleted: the second Pie, the second Cake and the second untitled record, which the
    // report names by its error line.
    EXPECT_EQ(count, 3u);
    EXPECT_EQ(report.str(), "Duplicate Titles (DELETED)\n==========================\nCake\n"
                            "ERROR: Title field not found\nPie\n========\n3 deleted.\n");
    ASSERT_EQ(book.record_count(), 3u);
    // Caption order, the first record of each title in book order.
    EXPECT_EQ(content_of(book.record(0)), "body 1");
    EXPECT_EQ(content_of(book.record(1)), "body 3");
    EXPECT_EQ(content_of(book.record(2)), "body 0");
    // The first Cake now sits at position 0 and kept its mark; the marks of removed records are
    // gone.
    EXPECT_EQ(mark_of(book, 0, favorite_mark_key).str(), "1");
    EXPECT_TRUE(mark_of(book, 1, favorite_mark_key).empty());
    EXPECT_TRUE(mark_of(book, 2, favorite_mark_key).empty());
}

TEST(DeleteRecordTest, MarksOfLaterRecordsMoveWithThem)
{
    BookDatabase book = book_of({"A", "B", "C"});
    book.SetMark(2, favorite_mark_key, "1");
    DeleteRecord(book, 0);
    ASSERT_EQ(book.record_count(), 2u);
    // Record 2 moved to position 1, and its favourite mark moved with it.
    EXPECT_EQ(content_of(book.record(1)), "body 2");
    EXPECT_EQ(mark_of(book, 1, favorite_mark_key).str(), "1");

    // A position past the end changes nothing.
    DeleteRecord(book, 5);
    EXPECT_EQ(book.record_count(), 2u);
    BookDatabase one = book_of({"Only"});
    // Deleting the only record leaves an empty book.
    DeleteRecord(one, 0);
    EXPECT_EQ(one.record_count(), 0u);
}

// Positions for which has_mark reports a selection mark.
std::set<unsigned> selected(const BookDatabase& book)
{
    std::set<unsigned> picks;
    for (unsigned i = 0; i < book.record_count(); ++i)
        if (book.has_mark(i, selection_mark_key))
            picks.insert(i);
    return picks;
}

TEST(RandomSelectTest, MarksExactlyTheNumberAsked)
{
    BookDatabase book = book_of(std::vector<const char*>(10, "x"));
    book.SetMark(3, selection_mark_key, "1");
    // Asking for all ten fails, yet the earlier selection is cleared.
    EXPECT_FALSE(RandomSelect(book, 10));
    EXPECT_FALSE(book.has_mark(3, selection_mark_key));
    EXPECT_FALSE(RandomSelect(book, 0));
    EXPECT_FALSE(RandomSelect(book, -2));

    // Nine of ten is allowed, and exactly nine are marked.
    ASSERT_TRUE(RandomSelect(book, 9));
    EXPECT_EQ(selected(book).size(), 9u);
}

TEST(RandomSelectTest, TheDrawCarriesOnWithinARunAndRepeatsAcrossRuns)
{
    // Each draw stands for one run of the program.
    SelectionDraw run;
    SelectionDraw next_run;
    BookDatabase book = book_of(std::vector<const char*>(10, "x"));
    ASSERT_TRUE(RandomSelect(book, 4, run));
    const std::set<unsigned> first = selected(book);
    ASSERT_TRUE(RandomSelect(book, 4, run));
    const std::set<unsigned> second = selected(book);
    EXPECT_EQ(first.size(), 4u);
    EXPECT_EQ(second.size(), 4u);
    EXPECT_NE(first, second);

    // A fresh draw repeats the first draw of the other, so each run starts the same way.
    ASSERT_TRUE(RandomSelect(book, 4, next_run));
    EXPECT_EQ(selected(book), first);

    // The program's own draw carries on as well, wherever it stands.
    BookDatabase large = book_of(std::vector<const char*>(1000, "x"));
    ASSERT_TRUE(RandomSelect(large, 5));
    const std::set<unsigned> own = selected(large);
    ASSERT_TRUE(RandomSelect(large, 5));
    EXPECT_NE(selected(large), own);
}

TEST(RandomSelectTest, ReachesRecordsPastTheOldDrawLimit)
{
    BookDatabase book = book_of(std::vector<const char*>(70000, "x"));
    // With only one of 70000 records left unmarked, at least one of 69000 and 69001 must be
    // marked.
    ASSERT_TRUE(RandomSelect(book, 69999));
    EXPECT_TRUE(book.has_mark(69000, selection_mark_key) ||
                book.has_mark(69001, selection_mark_key));
}

TEST(CsvTest, QuotesAreWrittenAsTheyAre)
{
    NameTaggedRecord r;
    r.set("TITLE", "The \"Best\" Pie, ever");
    // Only the file's name is written, not its folder, and the title's own quotes are not doubled.
    // A record without a title gives an empty field.
    EXPECT_EQ(CsvTitleLine("/lib/_L_/Pies_4", r.view()).str(), "\"Pies_4\",\"The \"Best\" Pie, ever\"");
    EXPECT_EQ(CsvTitleLine("Pies_4", RecordView()).str(), "\"Pies_4\",\"\"");
}
