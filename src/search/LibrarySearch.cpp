/*
 * Searches the shards of the library index. Refresh keeps an open database for each listed book
 * whose shard matches the book's stamp, reusing those already open. Run reads the query with the
 * languages the shards record, splits the shards into interleaved groups searched on parallel
 * threads, and merges the groups' best hits by weight. Find ties these together and retries once.
 * A shard replaced meanwhile makes it open every shard again; a read error moves the shards that
 * fail a trial query into damaged_, which TakeDamaged hands over and clears.
 */
#include "LibrarySearch.h"

#include "IndexedRecipe.h"
#include "LibraryQuery.h"

#include <xapian.h>

#include <algorithm>
#include <future>
#include <iterator>
#include <sstream>
#include <thread>

unsigned LibrarySearch::Refresh()
{
    const std::vector<IndexedBook> books = index_.Books();
    std::vector<Shard> open;
    for (const IndexedBook& book : books) {
        const std::string folder = index_.shard_folder(book);
        // A shard found damaged stays out until TakeDamaged clears the set.
        if (damaged_.count(folder))
            continue;
        const std::string stamp = book.stamp.text();
        const auto kept = std::find_if(shards_.begin(), shards_.end(), [&](const Shard& shard) {
            return shard.folder == folder && shard.stamp == stamp;
        });
        // With the same folder and stamp, the open database is moved over and given the book's
        // fresh listing details.
        if (kept != shards_.end()) {
            open.push_back(std::move(*kept));
            open.back().book = book;
            continue;
        }
        try {
            auto database = std::make_shared<Xapian::Database>(folder);
            ShardInfo info;
            // A shard made from another state of the book is skipped, not searched.
            if (!ReadShardInfo(*database, info) || info.book != book.bare_name || info.stamp != stamp)
                continue;
            std::set<std::string> languages;
            // The languages are stored as a comma list, and empty items are skipped.
            std::istringstream list(info.languages);
            for (std::string code; std::getline(list, code, ',');)
                if (!code.empty())
                    languages.insert(code);
            open.push_back({book, folder, stamp, std::move(languages), std::move(database)});
        } catch (const Xapian::Error&) {
            // Missing, being replaced or damaged: not searched now.
        }
    }
    // Shards not moved into `open`, of books gone or changed, are released here.
    shards_ = std::move(open);
    return static_cast<unsigned>(books.size());
}

std::vector<LibrarySearch::Ranked> LibrarySearch::RunGroup(const LibraryQuery& query, unsigned group,
                                                          unsigned groups, unsigned limit, Estimate& estimate) const
{
    std::vector<unsigned> members;
    Xapian::Database combined;
    // Group g takes shards g, g + groups, g + 2 × groups and so on: with 5 shards and 2 groups,
    // group 1 holds shards 1 and 3.
    for (unsigned n = group; n < shards_.size(); n += groups) {
        members.push_back(n);
        combined.add_database(*shards_[n].database);
    }
    Xapian::Enquire enquire(combined);
    enquire.set_query(query.ranked());
    // Each group returns up to `limit` hits, so the merge can still find the best `limit` overall.
    const Xapian::MSet found = enquire.get_mset(0, limit);
    estimate.found = found.get_matches_estimated();
    estimate.exact = found.get_matches_lower_bound() == found.get_matches_upper_bound();
    std::vector<Ranked> ranked;
    const auto count = static_cast<Xapian::docid>(members.size());
    for (auto item = found.begin(); item != found.end(); ++item) {
        // The combined database interleaves the shards' documents.
        Ranked one;
        one.weight = item.get_weight();
        // Docid d of the combined database comes from member (d - 1) mod count, at position (d -
        // 1) / count: with 2 members, docid 5 is member 0's position 2.
        one.shard = members[(*item - 1) % count];
        const Shard& shard = shards_[one.shard];
        one.hit.book_title = shard.book.title;
        one.hit.icon_number = shard.book.icon_number;
        one.hit.book_path = shard.book.path;
        one.hit.position = (*item - 1) / count;
        const Xapian::Document document = item.get_document();
        one.hit.title = zstring(document.get_data());
        one.hit.categories = zstring(document.get_value(index_value::categories));
        ranked.push_back(std::move(one));
    }
    return ranked;
}

void LibrarySearch::Run(const std::string& query_text, unsigned limit, LibraryResults& results, zstring& message,
                        bool& parsed)
{
    std::set<std::string> languages;
    for (const Shard& shard : shards_)
        languages.insert(shard.languages.begin(), shard.languages.end());
    LibraryQuery query;
    parsed = query.Parse(query_text, languages, message);
    if (!parsed)
        return;
    results.stems = query.stems();
    results.books_searched = static_cast<unsigned>(shards_.size());
    if (shards_.empty())
        return;
    // The books are searched in a group a processor, all at once, each group
    // ranked by its own statistics (as sharded search engines rank), and
    // the best of every group merged by weight.
    const unsigned groups =
        std::clamp(std::thread::hardware_concurrency(), 1u, static_cast<unsigned>(shards_.size()));
    // hardware_concurrency of 0 still gives one group, and there are never more groups than
    // shards, so none is empty. Each group writes only its own estimate.
    std::vector<Estimate> estimates(groups);
    std::vector<std::future<std::vector<Ranked>>> others;
    for (unsigned group = 1; group < groups; ++group)
        others.push_back(std::async(std::launch::async, [&, group] {
            // Xapian's objects count their users without locks: no query
            // object is shared between threads, each reads the query itself.
            LibraryQuery own;
            zstring ignored;
            // The text parsed once already; only the query is needed, not the message.
            own.Parse(query_text, languages, ignored);
            return RunGroup(own, group, groups, limit, estimates[group]);
        }));
    // The calling thread runs group 0 with the query already read.
    std::vector<Ranked> ranked = RunGroup(query, 0, groups, limit, estimates[0]);
    for (auto& other : others) {
        // get rethrows an exception from a group's thread, so a Xapian error there reaches Find.
        std::vector<Ranked> more = other.get();
        std::move(more.begin(), more.end(), std::back_inserter(ranked));
    }
    // Ties are broken by shard and position, so the order does not depend on which thread finished
    // first.
    std::sort(ranked.begin(), ranked.end(), [](const Ranked& a, const Ranked& b) {
        if (a.weight != b.weight)
            return a.weight > b.weight;
        return a.shard != b.shard ? a.shard < b.shard : a.hit.position < b.hit.position;
    });
    if (ranked.size() > limit)
        ranked.resize(limit);
    for (const Estimate& estimate : estimates) {
        // The estimates add up, as each group searches different shards; the total is exact only
        // when every group's is.
        results.found += estimate.found;
        results.exact = results.exact && estimate.exact;
    }
    for (Ranked& one : ranked)
        results.hits.push_back(std::move(one.hit));
}

void LibrarySearch::DropDamaged(const std::string& query_text)
{
    LibraryQuery query;
    zstring ignored;
    // Read with English stemming only, since this search only tests that each shard can be read.
    if (!query.Parse(query_text, {}, ignored))
        return;
    std::vector<Shard> sound;
    for (Shard& shard : shards_) {
        try {
            // reopen picks up a replaced shard; a shard that then throws on a small search is set
            // aside.
            shard.database->reopen();
            Xapian::Enquire enquire(*shard.database);
            enquire.set_query(query.matching());
            enquire.get_mset(0, 10);
            sound.push_back(std::move(shard));
        } catch (const Xapian::Error&) {
            damaged_.insert(shard.folder);
        }
    }
    shards_ = std::move(sound);
}

bool LibrarySearch::Find(std::string_view query, unsigned limit, LibraryResults& results, zstring& message)
{
    results = LibraryResults();
    results.books = Refresh();
    if (results.books == 0) {
        message = "The library holds no book.";
        return false;
    }
    const std::string text(query);
    bool parsed = false;
    // After a first failure the shards are opened again or the damaged ones dropped, and the
    // search runs once more.
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            results.hits.clear();
            Run(text, limit, results, message, parsed);
            return parsed;
        } catch (const Xapian::DatabaseModifiedError&) {
            // A shard replaced meanwhile: open the books' shards again.
            shards_.clear();
            // The count is not needed here, as results.books was set above.
            Refresh();
        } catch (const Xapian::Error&) {
            DropDamaged(text);
        }
    }
    // Reached only when both tries threw.
    message = "The library index could not be read; it is made again.";
    return false;
}

std::set<std::string> LibrarySearch::TakeDamaged()
{
    std::set<std::string> damaged;
    // Swapping empties damaged_, so those folders are tried again on the next Refresh.
    damaged.swap(damaged_);
    return damaged;
}
