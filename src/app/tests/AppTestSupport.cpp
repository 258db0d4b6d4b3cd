/*
 * Implements the fakes and helpers declared in the header. Each FakePrompts method first records
 * the call in a vector, then answers from the front of a deque through take, so a test queues
 * answers before the action that asks for them. An empty queue means cancel or false. WindowDriver
 * builds a ProgramWindow over the driver's own prompts, shell and printer, and drives it with real
 * clicks and key presses found by object name. ProgramFolder::add_book writes library books
 * directly, so the window reads them only once it is opened.
 */
#include "AppTestSupport.h"

#include "RecipePrinter.h"

#include "SearchField.h"
#include "SearchWordsPanel.h"
#include "TitlePanel.h"
#include "TypedSearch.h"

#include <QAction>
#include <QSignalSpy>
#include <QDir>
#include <QListView>
#include <QListWidget>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>

namespace {

// Takes the front answer off the queue. On an empty queue it returns false and leaves answer
// untouched, so each caller's starting value stands: false for the confirmations, cancel for the
// about box.
template <class T>
bool take(std::deque<T>& queue, T& answer)
{
    if (queue.empty())
        return false;
    answer = queue.front();
    queue.pop_front();
    return true;
}

}  // namespace

// The call is recorded with the text it started with before any answer is taken, so a cancelled
// prompt still shows up in inputs and leaves text as it was.
bool FakePrompts::input_text(const zstring& caption, const zstring& prompt, zstring& text)
{
    inputs.push_back({caption.str(), prompt.str(), text.str()});
    std::string answer;
    if (!take(input_answers, answer))
        return false;
    text = zstring(answer);
    return true;
}

bool FakePrompts::open_file(zstring& path)
{
    std::string answer;
    if (!take(file_answers, answer))
        return false;
    path = zstring(answer);
    return true;
}

// This shares file_answers with open_file, open_recipe_folder and save_file, so answers are used
// in the order those dialogs are asked for, whichever they are.
bool FakePrompts::open_recipe_file(zstring& path)
{
    dialogs_shown.push_back("recipe file");
    return open_file(path);
}

bool FakePrompts::open_recipe_folder(zstring& path)
{
    dialogs_shown.push_back("recipe folder");
    return open_file(path);
}

bool FakePrompts::confirm_replace(const zstring& book_title)
{
    replace_questions.push_back(book_title.str());
    bool answer = false;
    take(replace_answers, answer);
    return answer;
}

Prompts::DialogResult FakePrompts::run_about()
{
    DialogResult answer = DialogResult::cancel;
    take(about_answers, answer);
    return answer;
}

// The front entry is popped only after its title and icon are set. On an empty queue the book is
// left unchanged.
Prompts::DialogResult FakePrompts::run_new_book(BookDatabase& book)
{
    if (new_book_answers.empty())
        return DialogResult::cancel;
    book.set_title(new_book_answers.front().title.c_str());
    book.set_icon_number(new_book_answers.front().icon);
    new_book_answers.pop_front();
    return DialogResult::ok;
}

// The title is recorded before the queue is checked, so a cancelled dialog is recorded too. On OK
// the whole choice is replaced by the queued one.
Prompts::DialogResult FakePrompts::run_cookbook(CookbookChoice& choice)
{
    cookbook_titles_shown.push_back(choice.title.str());
    if (cookbook_answers.empty())
        return DialogResult::cancel;
    choice = cookbook_answers.front();
    cookbook_answers.pop_front();
    return DialogResult::ok;
}

// The offered path is recorded before the answer replaces it. With no answer queued, path keeps
// the offered value and the call returns false.
bool FakePrompts::save_file(zstring& path, bool /*epub*/)
{
    save_paths_offered.push_back(path.str());
    return open_file(path);
}

bool FakePrompts::confirm_overwrite(const zstring& path)
{
    overwrite_questions.push_back(path.str());
    bool answer = false;
    take(overwrite_answers, answer);
    return answer;
}

Prompts::DialogResult FakePrompts::run_print_preview(const PrintRequest& request)
{
    previews.push_back(QStringList(request.title) + request.lines);
    return print_from_preview ? DialogResult::ok : DialogResult::cancel;
}

// The request file is read now, while the driver would be running and before during_run, so
// requests holds the bytes the driver was given.
PrintDriverRunner::Result FakePrintRunner::run(const zstring& program, const zstring& argument)
{
    runs.push_back(program.str() + " " + argument.str());
    requests.push_back(read_text(argument.str()));
    if (during_run)
        during_run();
    return answer;
}

// The book file is created first, then its records are appended, marked and saved once. Only
// non-empty marks are set, and records beyond the end of marks stay unmarked: with marks {"", "x"}
// only record 1 is marked.
BookDatabase ProgramFolder::add_book(const char* title, int icon, const std::vector<TestRecord>& records,
                                     const std::vector<const char*>& marks)
{
    DefaultFolderLibrary library(zpath());
    library.CreateFolders();
    BookDatabase book;
    book.set_title(title);
    book.set_icon_number(icon);
    library.CreateBookFile(book);
    for (unsigned i = 0; i < records.size(); ++i) {
        NameTaggedRecord record;
        if (records[i].title)
            record.set("TITLE", records[i].title);
        if (records[i].content)
            record.set("CONTENT", records[i].content);
        for (const auto& [name, value] : records[i].fields)
            record.set(name, value);
        book.records().append(record);
    }
    for (unsigned i = 0; i < marks.size(); ++i)
        if (*marks[i])
            book.SetMark(i, favorite_mark_key, marks[i]);
    book.Save();
    return book;
}

void ProgramFolder::write_options(const std::string& bytes) const
{
    write_text(options_path(), bytes);
}

std::string ProgramFolder::read_options() const
{
    return read_text(options_path());
}

WindowDriver::WindowDriver(const ProgramFolder& folder)
    : WindowDriver(folder.zpath())
{
}

// prompts, shell and printer are declared before program_, so they already exist when the window
// gets references to them, and they outlive it because program_ is destroyed first.
WindowDriver::WindowDriver(const zstring& program_dir)
    : program_(std::make_unique<ProgramWindow>(prompts, shell, printer, program_dir))
{
    window().show();
    // ADD_FAILURE does not stop the test, so a window that never appears still lets the test run
    // on.
    if (!QTest::qWaitForWindowExposed(&window()))
        ADD_FAILURE() << "the window was never shown";
}

WindowDriver::~WindowDriver() = default;

QListView* WindowDriver::title_list() const
{
    return program_->window.findChild<QListView*>("lvTitles");
}

QListWidget* WindowDriver::library_list() const
{
    return program_->window.findChild<QListWidget*>("lvLibrary");
}

QListWidget* WindowDriver::search_list() const
{
    return program_->window.findChild<QListWidget*>("lbContains");
}

QStringList WindowDriver::search_words() const
{
    QStringList lines;
    for (int n = 0; n < search_list()->count(); ++n)
        lines << search_list()->item(n)->text();
    return lines;
}

QColor WindowDriver::title_colour() const
{
    return title_list()->palette().color(QPalette::Base);
}

SearchField* WindowDriver::search_field() const
{
    return program_->window.findChild<SearchField*>("ebSearch");
}

bool WindowDriver::type_search(const QString& text)
{
    QSignalSpy listed(program_->window.findChild<TypedSearch*>(), &TypedSearch::listed);
    QTest::keyClicks(search_field(), text);
    // Every key starts a search; only the newest is listed.
    return !listed.isEmpty() || listed.wait(10000);
}

std::vector<int> WindowDriver::word_counts(bool wait)
{
    QSignalSpy searched(&book(), &OpenBook::searched);
    auto counts = [this] {
        std::vector<int> known;
        for (int n = 0; n < search_list()->count(); ++n) {
            const QVariant count = search_list()->item(n)->data(SearchWordsPanel::count_role);
            known.push_back(count.isValid() ? count.toInt() : -1);
        }
        return known;
    };
    // The counts are read again after each searched signal. Waiting stops once no count is -1, or
    // when 10 s pass with no signal. For example, {3, -1} waits, and after the next search {3, 5}
    // ends the loop.
    while (wait) {
        const std::vector<int> known = counts();
        if (std::find(known.begin(), known.end(), -1) == known.end() || !searched.wait(10000))
            break;
    }
    return counts();
}

bool WindowDriver::click_book(const QString& caption)
{
    QListWidget* list = library_list();
    for (int n = 0; n < list->count(); ++n) {
        QListWidgetItem* item = list->item(n);
        if (item->text() != caption)
            continue;
        // Scrolling first puts the row inside the viewport, so its rectangle's centre receives the
        // click. Only the first row with the caption is clicked.
        list->scrollToItem(item);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
        return true;
    }
    return false;
}

void WindowDriver::click_title(int row)
{
    QListView* list = title_list();
    const QModelIndex index = list->model()->index(row, 0);
    // Rows outside the visible part of the list have rectangles outside the viewport, so the list
    // is scrolled to the row before it is clicked.
    list->scrollTo(index);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(index).center());
}

void WindowDriver::trigger(const char* action)
{
    window().findChild<QAction*>(action)->trigger();
}

QStringList WindowDriver::titles() const
{
    // Rows of an import reach the list a few times a second; asking the
    // panel how many it has puts the waiting ones in.
    program_->window.findChild<TitlePanel*>()->row_count();
    QStringList rows;
    const QAbstractItemModel* model = title_list()->model();
    for (int n = 0; n < model->rowCount(); ++n)
        rows << model->index(n, 0).data().toString();
    return rows;
}
