// Fakes for the window's seams, a program folder with books built in code, and
// a window driven through real clicks.
#pragma once

#include "Common.h"
#include "PrintDriverRunner.h"
#include "Prompts.h"
#include "Shell.h"
#include "program_folder.h"
#include "text_files.h"
#include "ProgramWindow.h"

#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

class QListView;
class QListWidget;
class SearchField;

// Records every prompt and answers from queues; an empty queue cancels.
class FakePrompts : public Prompts {
public:
    void message_box(const zstring& text) override { messages.push_back(text.str()); }
    // Recorded as a message: the book's title, then its picture's number.
    void show_book(const zstring& title, int icon_number) override
    {
        messages.push_back(title.str() + " #" + std::to_string(icon_number));
    }
    bool input_text(const zstring& caption, const zstring& prompt, zstring& text) override;
    bool open_file(zstring& path) override;
    // Both answer from file_answers, and say which dialog was shown.
    bool open_recipe_file(zstring& path) override;
    bool open_recipe_folder(zstring& path) override;
    bool confirm_replace(const zstring& book_title) override;
    DialogResult run_about() override;
    DialogResult run_new_book(BookDatabase& book) override;
    // Answers OK with the front of cookbook_answers, or cancels.
    DialogResult run_cookbook(CookbookChoice& choice) override;
    // Answers with the front of file_answers; records where it started.
    bool save_file(zstring& path, bool epub) override;
    bool confirm_overwrite(const zstring& path) override;
    // Records the request; answers ok (print) when print_from_preview is set.
    DialogResult run_print_preview(const PrintRequest& request) override;

    struct InputCall {
        std::string caption, prompt, initial;
    };
    std::vector<std::string> messages;
    std::vector<InputCall> inputs;
    std::deque<std::string> input_answers;
    std::deque<std::string> file_answers;
    std::vector<std::string> dialogs_shown;
    std::deque<bool> replace_answers;
    // The books whose replacement was asked about.
    std::vector<std::string> replace_questions;
    std::deque<DialogResult> about_answers;
    // What the new-book dialog answers: OK with this title and icon number,
    // or cancel when the queue is empty.
    struct NewBook {
        std::string title;
        int icon;
    };
    std::deque<NewBook> new_book_answers;
    std::deque<CookbookChoice> cookbook_answers;
    // The title the cookbook dialog was shown with, and the files offered.
    std::vector<std::string> cookbook_titles_shown;
    std::vector<std::string> save_paths_offered;
    std::deque<bool> overwrite_answers;
    std::vector<std::string> overwrite_questions;
    // The previews shown: each one's title, then its lines.
    std::vector<QStringList> previews;
    bool print_from_preview = false;
};

class FakeShell : public Shell {
public:
    bool open_local_file(const zstring& path) override
    {
        files.push_back(path.str());
        return opens_files;
    }
    void open_url(const zstring& address) override { urls.push_back(address.str()); }
    // False: no program is there to open a file.
    bool opens_files = true;
    std::vector<std::string> files;
    std::vector<std::string> urls;
};

class FakePrintRunner : public PrintDriverRunner {
public:
    // Records the run ("program argument") and the request file's bytes,
    // then answers with `answer` (a driver that printed, by default).
    Result run(const zstring& program, const zstring& argument) override;
    std::vector<std::string> runs;
    std::vector<std::string> requests;
    Result answer{Outcome::finished, 0};
    // Runs while the driver would be running, when set.
    std::function<void()> during_run;
};

struct TestRecord {
    const char* title;  // null: no TITLE field
    const char* content;  // null: no CONTENT field
    // Further fields, name and value ("CATEGORIES", "Soups").
    std::vector<std::pair<const char*, const char*>> fields = {};
};

// A temporary program folder whose path holds no ".", as book paths must not.
class ProgramFolder : public TemporaryProgramFolder {
public:
    std::string options_path() const { return path() + "/_optiond.dat"; }
    // Saves a library book; marks[i] is record i's favourite mark, "" for none.
    BookDatabase add_book(const char* title, int icon, const std::vector<TestRecord>& records,
                          const std::vector<const char*>& marks = {});
    void write_options(const std::string& bytes) const;
    std::string read_options() const;
    std::string settings_path() const { return path() + "/kitchenry.ini"; }
};

// The window over a program folder, shown offscreen.
class WindowDriver {
public:
    explicit WindowDriver(const ProgramFolder& folder);
    explicit WindowDriver(const zstring& program_dir);
    ~WindowDriver();

    TfrmMain& window() { return program_->window; }
    // The window's open book and options, to look at.
    OpenBook& book() { return program_->book; }
    NameTaggedRecord& options() { return program_->options.options(); }
    void close() { program_.reset(); }
    // Clicks a library row by its caption; false when no row has it.
    bool click_book(const QString& caption);
    // Clicks a row of the title list as shown.
    void click_title(int row);
    void trigger(const char* action);
    QStringList titles() const;
    QListView* title_list() const;
    QListWidget* library_list() const;
    QListWidget* search_list() const;
    // The search words as listed, top first.
    QStringList search_words() const;
    QColor title_colour() const;
    SearchField* search_field() const;
    // Types into the search field, one key at a time, then waits for the
    // newest typed search to be listed; false when it never is.
    bool type_search(const QString& text);
    // The counts beside the listed words, top first; -1 for one not known
    // yet. With wait, first waits until every count is known.
    std::vector<int> word_counts(bool wait = false);
    std::string page() const { return program_->window.viewer_html().str(); }

    FakePrompts prompts;
    FakeShell shell;
    FakePrintRunner printer;

private:
    std::unique_ptr<ProgramWindow> program_;
};

