#include "LibraryQuery.h"
#include "LibrarySearch.h"
#include "book_file.h"
#include "commands.h"
#include "index_update.h"
#include "text_encoding.h"

#include <algorithm>
#include <string>

namespace {

constexpr unsigned default_limit = 100;

// Takes "--limit N" out of the arguments; false when N is no number from 1.
bool take_limit(Arguments& args, unsigned& limit)
{
    for (auto at = args.begin(); at != args.end(); ++at) {
        if (*at != "--limit")
            continue;
        if (at + 1 == args.end() || (at + 1)->empty() || (at + 1)->size() > 6
            || (at + 1)->find_first_not_of("0123456789") != std::string::npos)
            return false;
        limit = static_cast<unsigned>(std::stoul(*(at + 1)));
        args.erase(at, at + 2);
        return limit > 0;
    }
    return true;
}

// A title as the window shows it, in UTF-8 whatever the book's encoding,
// and on one line, so that every result is one line.
std::string shown_line(const zstring& text)
{
    std::string converted;
    std::string shown(shown_utf8(text.str(), converted));
    std::replace_if(shown.begin(), shown.end(), [](char c) { return c == '\t' || c == '\n' || c == '\r'; }, ' ');
    return shown;
}

}  // namespace

// kitchenry-book find LIBRARY_DIR QUERY... [--limit N]
int run_find(const Arguments& arguments)
{
    Arguments args = arguments;
    unsigned limit = default_limit;
    if (!take_limit(args, limit) || args.size() < 2)
        return usage_error();
    std::string query;
    for (std::size_t n = 1; n < args.size(); ++n)
        query += (n > 1 ? " " : "") + args[n];

    LibraryIndex index = ToolIndex(args[0]);
    if (index.Books().empty())
        return complain(args[0], "The library holds no book.");
    // A query that asks for nothing is said before any indexing.
    zstring message;
    if (LibraryQuery parsed; !parsed.Parse(query, {}, message))
        return complain(args[0], message);
    LibraryIndex::Outcome outcome;
    if (!UpdateIndex(args[0], index, outcome))
        return 1;
    LibrarySearch search(index);
    LibraryResults results;
    bool found = search.Find(query, limit, results, message);
    // A shard found damaged is made again, and the query asked once more.
    const std::set<std::string> damaged = search.TakeDamaged();
    if (!damaged.empty()) {
        if (!UpdateIndex(args[0], index, outcome, damaged))
            return 1;
        found = search.Find(query, limit, results, message);
    }
    if (!found)
        return complain(args[0], message);
    std::string out;
    for (const LibraryHit& hit : results.hits)
        out += shown_line(hit.book_title) + '\t' + std::to_string(hit.position) + '\t' + shown_line(hit.title) + '\n';
    std::fwrite(out.data(), 1, out.size(), stdout);
    return 0;
}
