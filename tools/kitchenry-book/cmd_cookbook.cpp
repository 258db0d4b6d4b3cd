/*
 * Writes a book's recipes as a PDF or EPUB cookbook and prints how many recipes it holds. parse
 * fills CookbookOptions, and the output form and a new output name are checked before the book is
 * loaded. The remaining work runs inside an offscreen QGuiApplication. There the recipes are first
 * listed (all or favourites), then narrowed by the search words, then ordered into chapters when
 * asked. The title and picture come from the book's file name unless --title is given. A
 * percentage is shown on stderr only when stderr is a terminal.
 */
#include "book_file.h"
#include "commands.h"

#include "BookImages.h"
#include "BookRecipes.h"
#include "CategoryChapters.h"
#include "Common.h"
#include "Cookbook.h"
#include "Listing.h"

#include <QDate>
#include <QGuiApplication>

#include <cstdio>
#include <functional>
#include <vector>

#include <unistd.h>

namespace {

// The parsed command line; has_title lets an explicitly empty --title differ from no --title at
// all.
struct CookbookOptions {
    std::string book;
    std::string out;
    bool best = false;
    bool by_category = false;
    bool has_title = false;
    std::string title;
    Array<zstring> words;
};

// "W1,W2,..." as search words; empty parts are no words.
Array<zstring> split_words(const std::string& list)
{
    Array<zstring> words;
    std::size_t from = 0;
    // The loop runs one step past the last comma so that the final part is taken too. Example
    // "a,,b": it appends "a", skips the empty part between the commas, then at the end of the text
    // takes "b". With "a," only "a" is kept.
    while (from <= list.size()) {
        const std::size_t comma = std::min(list.find(',', from), list.size());
        if (comma > from)
            words.append(zstring(list.substr(from, comma - from)));
        from = comma + 1;
    }
    return words;
}

// Options may come in any order among the two names. Any unknown option starting with "--" fails.
// So does --title or --words given last without a value, because it falls through to that branch.
bool parse(const Arguments& args, CookbookOptions& options)
{
    Arguments names;
    for (std::size_t i = 0; i < args.size(); ++i) {
        if (args[i] == "--best") {
            options.best = true;
        } else if (args[i] == "--by-category") {
            options.by_category = true;
        } else if (args[i] == "--title" && i + 1 < args.size()) {
            options.has_title = true;
            options.title = args[++i];
        } else if (args[i] == "--words" && i + 1 < args.size()) {
            options.words = split_words(args[++i]);
            if (options.words.count() == 0)
                return false;
        } else if (args[i].rfind("--", 0) == 0) {
            return false;
        } else {
            names.push_back(args[i]);
        }
    }
    if (names.size() != 2)
        return false;
    options.book = names[0];
    options.out = names[1];
    return true;
}

// A library book's file is named "<title>_<icon number>".
void split_book_name(const zstring& path, zstring& title, int& icon_number)
{
    title = bare_name(path);
    icon_number = -1;
    // Without a separator the whole bare name is the title and icon_number stays -1. Otherwise the
    // text after the last separator gives the number through leading_number, and only the text
    // before it is kept as the title.
    const unsigned split = title.find_last(book_name_separator);
    if (split == zstring::npos)
        return;
    icon_number = static_cast<int>(leading_number(title.c_str() + split + 1));
    title = title.substr(0, split);
}

// Qt's own notes (a missing runtime folder, say) are not the tool's to
// report: its errors are its own one line each.
void quiet_notes(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", qPrintable(message));
}

// Fonts need the application object; the tool never shows a window, so it
// needs no screen either.
int run_with_application(const std::function<int()>& work)
{
    // Installed before the application object is built, so the notes Qt gives while starting up
    // are filtered too.
    qInstallMessageHandler(quiet_notes);
    char name[] = "kitchenry-book";
    char platform_option[] = "-platform";
    char offscreen[] = "offscreen";
    // The arrays are locals that live until work returns, and argc counts the three options before
    // the terminating null; QGuiApplication keeps referring to them while it exists.
    char* argv[] = {name, platform_option, offscreen, nullptr};
    int argc = 3;
    QGuiApplication app(argc, argv);
    return work();
}

}  // namespace

// kitchenry-book cookbook BOOK OUT [--best] [--words W1,W2,...] [--by-category] [--title T]
int run_cookbook(const Arguments& args)
{
    CookbookOptions options;
    if (!parse(args, options))
        return usage_error();
    const QString out = QString::fromLocal8Bit(options.out.c_str());
    // Refused before the book is loaded or Qt is started, so a wrong extension costs nothing.
    if (cookbook_form(out) == CookbookForm::none) {
        std::fprintf(stderr, "kitchenry-book: %s: A cookbook is written as a .pdf or an .epub file.\n",
                     options.out.c_str());
        return 1;
    }
    File target;
    if (!name_new_file(options.out, target))
        return 1;

    // Everything that needs Qt runs inside the lambda while the application object exists; the
    // lambda's result becomes the exit status.
    return run_with_application([&]() {
        BookDatabase book;
        if (!load_book(options.book, book))
            return 1;
        // The words are found as the window finds them: letter case counts,
        // and any one of them will do.
        std::vector<unsigned> listed =
            ListRecords(book, Listing(options.best ? ListingKind::favorites : ListingKind::all));
        // The second listing searches only within the first one, so --best together with --words
        // keeps only the favourites that hold a word.
        if (options.words.count() > 0)
            listed = ListRecords(book, Listing::Words(options.words), nullptr, nullptr, &listed);

        zstring book_title;
        CookbookInfo info;
        int icon_number = -1;
        split_book_name(book.file_name(), book_title, icon_number);
        info.title = options.has_title ? QString::fromLocal8Bit(options.title.c_str())
                                       : QString::fromLocal8Bit(book_title.c_str());
        // An icon number of -1 (a name without a separator) is passed on as it stands.
        info.picture = book_print_image(icon_number);
        info.date = QDate::currentDate();

        // A long cookbook tells a person at a terminal how far it is.
        const bool terminal = ::isatty(STDERR_FILENO) != 0;
        const CookbookProgress progress = [terminal](std::size_t done, std::size_t total) {
            // Prints only at every hundredth recipe and at the last one, each time over the same
            // line. Example: done 300 of 1200 prints " 25%".
            if (terminal && (done % 100 == 0 || done == total))
                std::fprintf(stderr, "\r%3zu%%", 100 * done / total);
            return true;
        };
        std::vector<CookbookChapter> chapters;
        if (options.by_category) {
            // category_order both reorders the recipe list and fills the chapters. With no
            // categories at all, the cookbook is still written, without chapters.
            listed = category_order(book, listed, chapters);
            if (chapters.empty())
                std::fprintf(stderr, "kitchenry-book: %s: no recipe has a category; the cookbook has no chapters.\n",
                             options.book.c_str());
        }
        QString error;
        const BookRecipes recipes(book, std::move(listed), std::move(chapters));
        const CookbookResult result = write_cookbook(out, recipes, info, progress, error);
        // Four spaces cover the widest text written, "100%", so the progress line is wiped before
        // any error or the count is printed.
        if (terminal)
            std::fprintf(stderr, "\r    \r");
        if (result != CookbookResult::written) {
            std::fprintf(stderr, "kitchenry-book: %s: %s\n", options.out.c_str(), qPrintable(error));
            return 1;
        }
        std::printf("%zu\n", recipes.count());
        return 0;
    });
}
