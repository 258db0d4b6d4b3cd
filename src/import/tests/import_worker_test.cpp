/*
 * Tests StartImportWorker end to end. A worker thread reads an HTML page, a Meal-Master file or a
 * folder, reports to an ImportTarget through the context object's thread, and saves a new book
 * into the library folder. RecordingTarget logs each call. The fixture builds a temporary program
 * folder holding a three-recipe page and a book titled "Soups" with icon 3, whose assigned file is
 * "Soups_3" in the library. wait_for_worker turns the event loop until the thread finishes,
 * because the target's calls arrive through that loop.
 */
#include "Maintenance.h"
#include "Threadmeister.h"
#include "text_files.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <fstream>
#include <functional>
#include <iterator>

namespace {

// Three bold titles make three recipes, lowercase <b> included. The bold "Ingredients:" starts no
// recipe, and the expected titles come back upper-cased.
const char* const page =
    "<HTML><BODY>\r\n<B>Leek Soup</B>\r\nServes 4\r\n<B>Ingredients:</B> leeks\r\n"
    "<B>Pea Soup</B>\r\npeas\r\n<b>Tomato Soup</b>\r\ntomatoes\r\n</BODY></HTML>\r\n";

// For "started" the count is the capacity, for "record" the running count, and for "saved" or
// "unsaved" the final count.
struct Call {
    std::string what;
    unsigned count;
};

// Records what the worker shows, on the thread that owns the context.
class RecordingTarget : public ImportTarget {
public:
    void ImportStarted(unsigned capacity) override { calls.push_back({"started", capacity}); }
    void ImportRecord(const NameTaggedRecord& record, unsigned count, unsigned permille,
                      const zstring& book_file_name) override
    {
        zstring title;
        record.get("TITLE", title);
        titles.push_back(title.str());
        calls.push_back({"record", count});
        permilles.push_back(permille);
        book_file = book_file_name.str();
        if (on_record)
            on_record();
    }
    void ImportFinished(unsigned count, bool saved, const zstring& /*message*/, const zstring& /*problem*/,
                        const std::vector<zstring>& unread_files) override
    {
        calls.push_back({saved ? "saved" : "unsaved", count});
        for (const zstring& name : unread_files)
            unread.push_back(name.str());
    }

    std::vector<Call> calls;
    std::vector<std::string> titles;
    std::vector<unsigned> permilles;
    std::vector<std::string> unread;
    std::string book_file;
    // Runs inside each ImportRecord call, so a test can act while the worker is mid-import, such
    // as starting again or reading the book file.
    std::function<void()> on_record;
};

class ImportWorkerTest : public ::testing::Test {
protected:
    // The library folders must exist before AssignBookFileName, whose name the tests expect as
    // "Soups_3" under "_L_".
    void SetUp() override
    {
        ASSERT_TRUE(dir_.isValid());
        program_ = zstring(dir_.path().toStdString());
        std::ofstream(dir_.path().toStdString() + "/soups.html", std::ios::binary) << page;
        ASSERT_TRUE(page_.set_name(program_ + "/soups.html"));
        book_.set_title("Soups");
        book_.set_icon_number(3);
        const DefaultFolderLibrary library(program_);
        library.CreateFolders();
        ASSERT_TRUE(library.AssignBookFileName(book_));
    }

    // slot_ holds the worker thread across starts; each start either refuses or takes it over.
    bool start(zstring& error) { return StartImportWorker(slot_, page_, book_, target_, &context_, error); }

    // Waits for the worker through the event loop, which also serves its
    // calls into the window.
    void wait_for_worker()
    {
        ASSERT_TRUE(slot_);
        // A spy made after the thread has already finished would never see the signal and would
        // fail after the full wait.
        if (slot_->isFinished())
            return;
        QSignalSpy finished(slot_.get(), &QThread::finished);
        ASSERT_TRUE(finished.wait(10000));
    }

    zstring library_file(const char* name) const { return program_ + "/_L_/" + name; }

    QTemporaryDir dir_;
    zstring program_;
    File page_;
    BookDatabase book_;
    // Lives on the test thread, so the worker's calls into the target run there while the event
    // loop turns.
    QObject context_;
    RecordingTarget target_;
    // Declared last, so it is destroyed first, before the target and context that its thread
    // calls.
    std::unique_ptr<ThreadTovinHtmlConvert> slot_;
};

}  // namespace

TEST_F(ImportWorkerTest, RecordsArriveOneByOneAndTheBookIsSaved)
{
    zstring error;
    ASSERT_TRUE(start(error)) << error.c_str();
    wait_for_worker();

    // One start, three records counted 1 to 3, then "saved" with 3.
    ASSERT_EQ(target_.calls.size(), 5u);
    EXPECT_EQ(target_.calls[0].what, "started");
    EXPECT_EQ(target_.calls[0].count, 5000u);
    for (unsigned i = 1; i <= 3; ++i) {
        EXPECT_EQ(target_.calls[i].what, "record");
        EXPECT_EQ(target_.calls[i].count, i);
    }
    EXPECT_EQ(target_.calls[4].what, "saved");
    EXPECT_EQ(target_.calls[4].count, 3u);
    EXPECT_EQ(target_.titles, (std::vector<std::string>{"LEEK SOUP", "PEA SOUP", "TOMATO SOUP"}));
    EXPECT_EQ(target_.permilles.back(), 1000u);
    EXPECT_EQ(target_.book_file, library_file("Soups_3").str());

    BookDatabase saved;
    File file(library_file("Soups_3"));
    ASSERT_TRUE(saved.Load(file));
    ASSERT_EQ(saved.record_count(), 3u);
    // Saving also writes the .best and .meta files beside the book file.
    EXPECT_TRUE(file_exists(library_file("Soups_3.best")));
    EXPECT_TRUE(file_exists(library_file("Soups_3.meta")));
}

TEST_F(ImportWorkerTest, ASecondStartIsRefusedWhileTheFirstRuns)
{
    zstring second_error;
    bool second_started = true;
    // Two calls, "started" and the first record, mean the worker is still running when the second
    // start is tried.
    target_.on_record = [&] {
        if (target_.calls.size() == 2)
            second_started = start(second_error);
    };
    zstring error;
    ASSERT_TRUE(start(error));
    wait_for_worker();
    EXPECT_FALSE(second_started);
    EXPECT_EQ(second_error.str(), "Import process is still running.");
    EXPECT_EQ(target_.calls.back().count, 3u);

    // A finished worker is replaced by the next start.
    target_.on_record = nullptr;
    target_.calls.clear();
    // Once the first worker has finished, a new start succeeds and replaces it in slot_.
    ASSERT_TRUE(start(error));
    wait_for_worker();
    EXPECT_EQ(target_.calls.back().what, "saved");
}

TEST_F(ImportWorkerTest, AMissingPageLeavesNoBookAndDoesNotBlockTheNextStart)
{
    // The missing page fails the start at once. No target call is made and no book file is
    // written, and the slot still accepts the next start.
    ASSERT_TRUE(page_.set_name(program_ + "/missing.html"));
    zstring error;
    EXPECT_FALSE(start(error));
    EXPECT_EQ(error.str(), "File Not Found.");
    EXPECT_FALSE(file_exists(library_file("Soups_3")));
    EXPECT_TRUE(target_.calls.empty());

    ASSERT_TRUE(page_.set_name(program_ + "/soups.html"));
    ASSERT_TRUE(start(error));
    wait_for_worker();
    EXPECT_TRUE(file_exists(library_file("Soups_3")));
}

TEST_F(ImportWorkerTest, TheNewBookHoldsThePagesRecordsAlone)
{
    // The open book's records stay out of the new book, and so do those of
    // an earlier import.
    for (unsigned i = 0; i < 4; ++i) {
        NameTaggedRecord old;
        old.set("TITLE", zstring(("Old " + std::to_string(i)).c_str()));
        book_.records().append(old);
    }
    book_.SetMark(0, favorite_mark_key, "1");
    zstring error;
    for (int import = 0; import < 2; ++import) {
        ASSERT_TRUE(start(error)) << error.c_str();
        wait_for_worker();
        EXPECT_EQ(target_.calls.back().count, 3u);
        BookDatabase saved;
        File file(library_file("Soups_3"));
        ASSERT_TRUE(saved.Load(file));
        EXPECT_EQ(saved.record_count(), target_.calls.back().count) << "as many as the window was told";
        EXPECT_EQ(std::string(TitleCaption(saved.record(0))), "LEEK SOUP");
        EXPECT_EQ(saved.record_marks().count(), 0u);
        book_ = slot_->book();
    }
}

TEST_F(ImportWorkerTest, AReplacedBookStaysWholeUntilTheNewOneIsComplete)
{
    BookDatabase old_book;
    NameTaggedRecord old;
    old.set("TITLE", "Old Soup");
    old_book.records().append(old);
    old_book.SetMark(0, favorite_mark_key, "1");
    // A saved book with one record and a mark. Its bytes are compared while records arrive and
    // must stay unchanged, so the worker replaces the file only once the new book is complete.
    File old_file(library_file("Soups_3"));
    ASSERT_TRUE(old_book.Save(old_file));
    const std::string old_bytes = read_text(library_file("Soups_3"));

    std::vector<std::string> seen_during_import;
    target_.on_record = [&] { seen_during_import.push_back(read_text(library_file("Soups_3"))); };
    zstring error;
    ASSERT_TRUE(start(error)) << error.c_str();
    EXPECT_EQ(read_text(library_file("Soups_3")), old_bytes) << "starting the import empties nothing";
    wait_for_worker();
    ASSERT_EQ(seen_during_import.size(), 3u);
    for (const std::string& bytes : seen_during_import)
        EXPECT_EQ(bytes, old_bytes);

    BookDatabase saved;
    File file(library_file("Soups_3"));
    ASSERT_TRUE(saved.Load(file));
    EXPECT_EQ(saved.record_count(), 3u);
    // The new book's .best file holds "0 ", not the old book's mark.
    EXPECT_EQ(read_text(library_file("Soups_3.best")), "0 ") << "the old marks belonged to other recipes";
}

TEST_F(ImportWorkerTest, AMealMasterFileIsImportedToo)
{
    // Two Meal-Master recipes; the second lacks the closing "MMMMM" line and is still imported.
    std::ofstream(dir_.path().toStdString() + "/soups.txt", std::ios::binary)
        << "MMMMM----- Recipe via Meal-Master (tm) v8.05\n      Title: Borscht\n\n      4    Beets\nMMMMM\n"
           "MMMMM----- Recipe via Meal-Master (tm) v8.05\n      Title: Leek Soup\n\n      2    Leeks\n";
    ASSERT_TRUE(page_.set_name(program_ + "/soups.txt"));
    zstring error;
    ASSERT_TRUE(start(error)) << error.c_str();
    wait_for_worker();
    EXPECT_EQ(target_.titles, (std::vector<std::string>{"BORSCHT", "LEEK SOUP"}));
    EXPECT_EQ(target_.permilles.back(), 1000u);
    EXPECT_EQ(target_.calls.back().what, "saved");
}

TEST_F(ImportWorkerTest, NoRecipeMakesNoBookAndFilesWithoutRecipesAreNamed)
{
    // A book of that name stays as it was.
    const std::string kept = "an existing book";
    ASSERT_TRUE(QDir().mkpath(QString::fromStdString(program_.str() + "/_L_")));
    std::ofstream(library_file("Soups_3").str(), std::ios::binary) << kept;
    std::ofstream(dir_.path().toStdString() + "/notes.txt", std::ios::binary) << "No recipe here.\n";
    ASSERT_TRUE(page_.set_name(program_ + "/notes.txt"));
    zstring error;
    ASSERT_TRUE(start(error)) << error.c_str();
    wait_for_worker();
    EXPECT_EQ(target_.calls.back().what, "unsaved");
    EXPECT_EQ(target_.calls.back().count, 0u);
    EXPECT_EQ(read_text(library_file("Soups_3")), kept);
    EXPECT_FALSE(file_exists(library_file("Soups_3.best")));

    // A folder gives the recipes of its files and names the others.
    const QString folder = dir_.path() + "/mixed";
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(QFile::copy(dir_.path() + "/soups.html", folder + "/soups.html"));
    ASSERT_TRUE(QFile::copy(dir_.path() + "/notes.txt", folder + "/notes.txt"));
    ASSERT_TRUE(page_.set_name(zstring(folder.toStdString())));
    ASSERT_TRUE(start(error)) << error.c_str();
    wait_for_worker();
    EXPECT_EQ(target_.calls.back().what, "saved");
    EXPECT_EQ(target_.calls.back().count, 3u);
    EXPECT_EQ(target_.unread, std::vector<std::string>{"notes.txt"});
}

int main(int argc, char** argv)
{
    // The application object provides the event loop that QSignalSpy::wait turns and through which
    // the worker's target calls are delivered.
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
