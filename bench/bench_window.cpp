// The main window on the synthetic book (50,000 recipes) in a library of its
// own, driven headless through real clicks:
//   open / load      clicking the book in the library panel until every title
//                    is listed, against BookDatabase::Load of the book alone
//   search / scan    a search for three words with highlighting and listing,
//                    against a plain scan of the same field values for them
//                    (every occurrence of each word counted, exact case)
//   typing           a six-letter word typed into the search field one key
//                    at a time, 40 ms apart, until its result is listed: the
//                    longest stretch the window's thread is busy (one pass
//                    of the event loop, or one key; see event_passes.h),
//                    against one whole search of the word in the background;
//                    beside it the longest pass of the window left alone as
//                    long, the floor a busy machine sets under them
//   category / search  choosing a category (Soups, 1 recipe in 14) in the
//                    drop-down until it is listed, against the search for
//                    three words, both by the clock
//   rescale / show   doubling a recipe's servings until its page is laid
//                    out again, against showing the recipe (a click on its
//                    title), both by the window thread's processor time
// and, before those, the peak memory of the process with the book open and
// searched for the three words, against the book file's size. Opening is
// timed on the GUI thread's processor time, which a busy shared machine
// disturbs far less than the clock; the searches run on several threads in
// a large book, so they and the scan are timed by the clock (run it on a
// quiet machine). Goals: search_to_scan <= 1, stretch_to_search <= 0.1,
// category_to_search <= 0.5, rescale_to_show <= 1, peak memory <= 2x the
// book.
// Usage: bench_window [benchmark flags] BOOK (BOOK is generated when missing)
#include "Prompts.h"
#include "SearchField.h"
#include "SearchWords.h"
#include "SearchWordsPanel.h"
#include "TypedSearch.h"
#include "ProgramWindow.h"
#include "event_passes.h"
#include "synthetic_book.h"
#include "window_seams.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QListWidget>
#include <QToolButton>
#include <QSignalSpy>
#include <QTest>

#include <cstdio>
#include <deque>
#include <filesystem>
#include <string>

#include <sys/resource.h>
#include <time.h>

namespace fs = std::filesystem;

namespace {

double thread_seconds()
{
    return clock_seconds(CLOCK_THREAD_CPUTIME_ID);
}

double seconds_since(double start)
{
    return thread_seconds() - start;
}

double wall_seconds()
{
    return clock_seconds(CLOCK_MONOTONIC);
}

// Answers the search word dialog from a queue.
class BenchPrompts : public NoPrompts {
public:
    bool input_text(const zstring&, const zstring&, zstring& text) override
    {
        if (answers.empty())
            return false;
        text = zstring(answers.front());
        answers.pop_front();
        return true;
    }
    std::deque<std::string> answers;
};

const char* const search_words[] = {"butter", "garlic", "Rustic"};
const char* const typed_word = "tomato";
// A quick typist's pause between keys.
constexpr double key_pause_seconds = 0.04;
// About as long as the typing of the word and its listing take.
constexpr double idle_seconds = 0.3;

struct Bench {
    ProgramWindow* program;
    fs::path book_file;
};

void click_book(TfrmMain& window, const char* title)
{
    auto* list = window.findChild<QListWidget*>("lvLibrary");
    QListWidgetItem* item = list->findItems(title, Qt::MatchExactly).value(0);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(item).center());
    QCoreApplication::processEvents();
}

// Opens the tiny book, so the big one is freed outside the timed part and
// its next opening reads it afresh, without marks.
void reset(TfrmMain& window)
{
    click_book(window, "Tiny");
}

// A newly opened book counts the listed words in the background: the counts
// come in before anything else is timed.
void wait_for_counts(const Bench* bench)
{
    const auto* words = bench->program->window.findChild<SearchWordsPanel*>();
    QSignalSpy searched(&bench->program->book, &OpenBook::searched);
    while (words->words_without_count().count() > 0 && searched.wait(10000))
        ;
}

void open_vs_load(benchmark::State& state, const Bench* bench)
{
    double load_total = 0;
    double open_total = 0;
    for (auto _ : state) {
        {
            BookDatabase book;
            File file(bench->book_file.string().c_str());
            const double start = thread_seconds();
            book.Load(file);
            load_total += seconds_since(start);
            benchmark::DoNotOptimize(book.record_count());
        }
        reset(bench->program->window);
        const double start = thread_seconds();
        click_book(bench->program->window, "Synthetic");
        const double seconds = seconds_since(start);
        wait_for_counts(bench);
        open_total += seconds;
        state.SetIterationTime(seconds);
        state.counters["titles"] = bench->program->book.count();
    }
    state.counters["open_to_load"] = open_total / load_total;
}

unsigned plain_scan(const BookDatabase& book)
{
    unsigned hits = 0;
    for (const RecordView record : book.records()) {
        RecordView::Elements walk = record.elements();
        std::string_view name;
        std::string_view value;
        while (walk.next(name) && walk.next(value)) {
            for (const std::string_view word : search_words)
                for (std::size_t at = value.find(word); at != std::string::npos; at = value.find(word, at + word.size()))
                    ++hits;
        }
    }
    return hits;
}

// Opens the big book afresh, its counts in.
void reopen(const Bench* bench)
{
    reset(bench->program->window);
    click_book(bench->program->window, "Synthetic");
    wait_for_counts(bench);
}

// The search for the listed words, by the clock, until it is listed.
double timed_search(TfrmMain& window)
{
    const double start = wall_seconds();
    window.findChild<QAction*>("actBookSearch")->trigger();
    QCoreApplication::processEvents();
    return wall_seconds() - start;
}

void search_vs_scan(benchmark::State& state, const Bench* bench)
{
    TfrmMain& window = bench->program->window;
    double scan_total = 0;
    double search_total = 0;
    for (auto _ : state) {
        reopen(bench);
        const double start = wall_seconds();
        const unsigned hits = plain_scan(bench->program->book.book());
        scan_total += wall_seconds() - start;
        benchmark::DoNotOptimize(hits);

        const double seconds = timed_search(window);
        search_total += seconds;
        state.SetIterationTime(seconds);
        state.counters["found"] = window.status_message().split(' ', Qt::SkipEmptyParts).value(1).toDouble();
    }
    state.counters["search_to_scan"] = search_total / scan_total;
}

// The wall time from one change of the search field to its listing.
double one_typed_search(TfrmMain& window, const QString& text)
{
    SearchField* field = window.findChild<SearchField*>("ebSearch");
    QSignalSpy listed(window.findChild<TypedSearch*>(), &TypedSearch::listed);
    const double start = wall_seconds();
    field->setText(text);
    emit field->searchChanged(field->typed_text());
    while (listed.isEmpty())
        listed.wait(10000);
    QCoreApplication::processEvents();
    return wall_seconds() - start;
}

void typing(benchmark::State& state, const Bench* bench)
{
    TfrmMain& window = bench->program->window;
    auto* field = window.findChild<SearchField*>("ebSearch");
    // Only the typed word is searched for.
    window.findChild<QAction*>("actSearchStringEmpty")->trigger();
    double cpu_total = 0;
    double wall_total = 0;
    double search_total = 0;
    double idle_cpu_total = 0;
    double idle_wall_total = 0;
    for (auto _ : state) {
        reset(window);
        click_book(window, "Synthetic");
        search_total += one_typed_search(window, typed_word);
        QTest::keyClick(field, Qt::Key_Escape);
        // The window left alone, once the listing Escape brought back is
        // laid out.
        EventPasses().run(idle_seconds);
        EventPasses idle;
        idle.run(idle_seconds);
        idle_cpu_total += idle.longest().cpu;
        idle_wall_total += idle.longest().wall;

        QSignalSpy listed(window.findChild<TypedSearch*>(), &TypedSearch::listed);
        EventPasses typing;
        for (const char* key = typed_word; *key; ++key) {
            typing.time([&] { QTest::keyClick(field, *key); });
            // Only the last key's search is listed from now on.
            if (!key[1])
                listed.clear();
            typing.run(key_pause_seconds);
        }
        // Until the whole word's listing is shown.
        typing.run(10, [&] { return !listed.isEmpty(); });
        typing.run(0.05);
        const EventPasses::Longest& longest = typing.longest();
        cpu_total += longest.cpu;
        wall_total += longest.wall;
        state.SetIterationTime(longest.wall);
        state.counters["found"] = window.status_message().split(' ', Qt::SkipEmptyParts).value(1).toDouble();
        QTest::keyClick(field, Qt::Key_Escape);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["longest_ms"] = wall_total / iterations * 1e3;
    state.counters["longest_cpu_ms"] = cpu_total / iterations * 1e3;
    state.counters["search_ms"] = search_total / iterations * 1e3;
    state.counters["stretch_to_search"] = wall_total / search_total;
    state.counters["cpu_stretch_to_search"] = cpu_total / search_total;
    state.counters["idle_longest_ms"] = idle_wall_total / iterations * 1e3;
    state.counters["idle_longest_cpu_ms"] = idle_cpu_total / iterations * 1e3;
}

// The search for the three words, then the Soups category, each from a
// fresh opening of the book.
void category_vs_search(benchmark::State& state, const Bench* bench)
{
    TfrmMain& window = bench->program->window;
    double search_total = 0;
    double category_total = 0;
    for (auto _ : state) {
        reopen(bench);
        search_total += timed_search(window);

        auto* categories = window.findChild<QComboBox*>("cbCategory");
        const int soups = categories->findText("Soups", Qt::MatchStartsWith);
        const double start = wall_seconds();
        categories->setCurrentIndex(soups);
        emit categories->activated(soups);
        QCoreApplication::processEvents();
        const double seconds = wall_seconds() - start;
        category_total += seconds;
        state.SetIterationTime(seconds);
        state.counters["listed"] = window.status_message().split(' ', Qt::SkipEmptyParts).value(1).toDouble();
    }
    state.counters["category_to_search"] = category_total / search_total;
}

// The window thread's processor time of the step and of the passes of the
// event loop after it, until three quick ones in a row say it is done.
template <class Step>
double busy_seconds(Step step)
{
    const double start = thread_seconds();
    step();
    for (int quiet = 0, pass = 0; quiet < 3 && pass < 1000; ++pass) {
        const double pass_start = thread_seconds();
        QCoreApplication::processEvents();
        quiet = thread_seconds() - pass_start < 1e-4 ? quiet + 1 : 0;
    }
    return seconds_since(start);
}

void rescale_vs_show(benchmark::State& state, const Bench* bench)
{
    TfrmMain& window = bench->program->window;
    reopen(bench);
    auto* titles = window.findChild<QListView*>("lvTitles");
    auto* twice = window.findChild<QToolButton*>("btnDoubleRecipe");
    double show_total = 0;
    double rescale_total = 0;
    int row = 0;
    for (auto _ : state) {
        const QRect title = titles->visualRect(titles->model()->index(++row, 0));
        show_total += busy_seconds([&] { QTest::mouseClick(titles->viewport(), Qt::LeftButton, {}, title.center()); });
        const double seconds = busy_seconds([&] { twice->click(); });
        rescale_total += seconds;
        state.SetIterationTime(seconds);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["show_ms"] = show_total / iterations * 1e3;
    state.counters["rescale_ms"] = rescale_total / iterations * 1e3;
    state.counters["rescale_to_show"] = rescale_total / show_total;
}

bool make_library(const fs::path& book, const fs::path& program_dir)
{
    std::error_code ec;
    fs::remove_all(program_dir, ec);
    fs::create_directories(program_dir / "_L_", ec);
    const fs::path linked = program_dir / "_L_" / "Synthetic_1";
    fs::create_hard_link(book, linked, ec);
    if (ec && !fs::copy_file(book, linked, ec))
        return false;
    zstring message;
    return write_synthetic_book((program_dir / "_L_" / "Tiny_2").string().c_str(), 1, message);
}

}  // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: bench_window [benchmark flags] BOOK\n");
        return 2;
    }
    const fs::path book = fs::absolute(argv[1]);
    zstring message;
    if (!fs::exists(book) && !write_synthetic_book(book.string().c_str(), synthetic_recipe_count, message)) {
        std::fprintf(stderr, "bench_window: %s: %s\n", book.c_str(), message.c_str());
        return 1;
    }
    // Beside the book, whose folder name holds no ".", as library paths must not.
    const fs::path program_dir = book.parent_path() / "window_bench";
    if (!make_library(book, program_dir)) {
        std::fprintf(stderr, "bench_window: cannot build a library in %s\n", program_dir.c_str());
        return 1;
    }

    BenchPrompts prompts;
    NoShell shell;
    NoPrinter printer;
    ProgramWindow program(prompts, shell, printer, zstring(program_dir.string()));
    TfrmMain& window = program.window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window))
        return 1;

    click_book(window, "Synthetic");
    for (const char* word : search_words) {
        prompts.answers.push_back(word);
        window.findChild<QAction*>("actSearchStringAddSearch")->trigger();
    }
    window.findChild<QAction*>("actBookSearch")->trigger();
    QCoreApplication::processEvents();
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    const double peak = static_cast<double>(usage.ru_maxrss) * 1024;
    const double size = static_cast<double>(fs::file_size(book));
    std::printf("window with the book open (%u titles) and searched for %s, %s and %s (%s): peak memory %.1f MB "
                "for a %.1f MB book = %.2fx the file size\n",
                program.book.count(), search_words[0], search_words[1], search_words[2],
                qPrintable(window.status_message().trimmed()), peak / 1e6, size / 1e6, peak / size);
    std::fflush(stdout);

    const Bench bench{&program, program_dir / "_L_" / "Synthetic_1"};
    benchmark::RegisterBenchmark("window_open_vs_load", open_vs_load, &bench)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark("window_search_vs_scan", search_vs_scan, &bench)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
    // Before the typing, which empties the search words.
    benchmark::RegisterBenchmark("window_category_vs_search", category_vs_search, &bench)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RegisterBenchmark("window_rescale_vs_show", rescale_vs_show, &bench)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);
    benchmark::RegisterBenchmark("window_typing", typing, &bench)
        ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
