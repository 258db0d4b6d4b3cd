#include "LibrarySearch.h"

#include "LibraryQuery.h"

#include <xapian.h>

#include <algorithm>

#include <sstream>

unsigned LibrarySearch::Refresh()
{
    const std::vector<IndexedBook> books = index_.Books();
    std::vector<Shard> open;
    for (const IndexedBook& book : books) {
        const std::string folder = index_.shard_folder(book);
        if (damaged_.count(folder))
            continue;
        const std::string stamp = book.stamp.text();
        const auto kept = std::find_if(shards_.begin(), shards_.end(), [&](const Shard& shard) {
            return shard.folder == folder && shard.stamp == stamp;
        });
        if (kept != shards_.end()) {
            open.push_back(std::move(*kept));
            open.back().book = book;
            continue;
        }
        try {
            auto database = std::make_shared<Xapian::Database>(folder);
            ShardInfo info;
            if (!ReadShardInfo(*database, info) || info.book != book.bare_name || info.stamp != stamp)
                continue;
            std::set<std::string> languages;
            std::istringstream list(info.languages);
            for (std::string code; std::getline(list, code, ',');)
                if (!code.empty())
                    languages.insert(code);
            open.push_back({book, folder, stamp, std::move(languages), std::move(database)});
        } catch (const Xapian::Error&) {
            // Missing, being replaced or damaged: not searched now.
        }
    }
    shards_ = std::move(open);
    return static_cast<unsigned>(books.size());
}

void LibrarySearch::Run(const std::string& query_text, unsigned limit, LibraryResults& results, zstring& message,
                        bool& parsed)
{
    std::set<std::string> languages;
    Xapian::Database combined;
    for (const Shard& shard : shards_) {
        languages.insert(shard.languages.begin(), shard.languages.end());
        combined.add_database(*shard.database);
    }
    LibraryQuery query;
    parsed = query.Parse(query_text, languages, message);
    if (!parsed)
        return;
    results.stems = query.stems();
    results.books_searched = static_cast<unsigned>(shards_.size());
    if (shards_.empty())
        return;
    Xapian::Enquire enquire(combined);
    enquire.set_query(query.ranked());
    const Xapian::MSet found = enquire.get_mset(0, limit);
    results.found = found.get_matches_estimated();
    results.exact = found.get_matches_lower_bound() == found.get_matches_upper_bound();
    const auto count = static_cast<Xapian::docid>(shards_.size());
    for (auto item = found.begin(); item != found.end(); ++item) {
        // The combined database interleaves the shards' documents.
        const Shard& shard = shards_[(*item - 1) % count];
        LibraryHit hit;
        hit.book_title = shard.book.title;
        hit.icon_number = shard.book.icon_number;
        hit.book_path = shard.book.path;
        hit.position = (*item - 1) / count;
        hit.title = zstring(item.get_document().get_data());
        results.hits.push_back(std::move(hit));
    }
}

void LibrarySearch::DropDamaged(const std::string& query_text)
{
    LibraryQuery query;
    zstring ignored;
    if (!query.Parse(query_text, {}, ignored))
        return;
    std::vector<Shard> sound;
    for (Shard& shard : shards_) {
        try {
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
    for (int attempt = 0; attempt < 2; ++attempt) {
        try {
            results.hits.clear();
            Run(text, limit, results, message, parsed);
            return parsed;
        } catch (const Xapian::DatabaseModifiedError&) {
            // A shard replaced meanwhile: open the books' shards again.
            shards_.clear();
            Refresh();
        } catch (const Xapian::Error&) {
            DropDamaged(text);
        }
    }
    message = "The library index could not be read; it is made again.";
    return false;
}

std::set<std::string> LibrarySearch::TakeDamaged()
{
    std::set<std::string> damaged;
    damaged.swap(damaged_);
    return damaged;
}
