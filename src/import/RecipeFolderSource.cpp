/*
 * Reads every regular, non-hidden file directly inside a folder as one recipe source. open lists
 * the files with their sizes, sorts them by path and hands them to a FolderReadAhead that opens
 * sources on several threads. next then takes the sources one at a time through open_next_file,
 * and file_ended settles each when it runs dry: its bytes go into done_, its problem is named or
 * counted, and it is listed as without recipes if it gave none.
 */
#include "RecipeFolderSource.h"

#include <algorithm>
#include <filesystem>
#include <system_error>
#include <thread>
#include <utility>

namespace fs = std::filesystem;

namespace {

constexpr std::size_t named_in_summary = 5;

// A null result is what open_next_file lists as a file without recipes; the open message is not
// kept.
std::unique_ptr<RecipeSource> open_file(const std::string& path, const RecipeFormat* format)
{
    zstring message;
    File input;
    // A name the naming rule would turn into another path is not read.
    if (path.find('\\') != std::string::npos || !input.set_name(zstring(path)))
        return nullptr;
    return open_recipe_source(input, format, message);
}

}  // namespace

RecipeFolderSource::RecipeFolderSource(const RecipeFormat* format)
    : format_(format)
{
}

bool RecipeFolderSource::open(const File& input, zstring& message)
{
    // Every field is reset first, so the same source can be opened again on another folder.
    message.clear();
    read_ahead_.reset();
    files_.clear();
    next_file_ = 0;
    file_.reset();
    done_ = 0;
    total_ = 0;
    without_recipes_.clear();
    first_problem_.clear();
    more_problems_ = 0;
    std::error_code ec;
    if (input.name().empty() || !fs::is_directory(input.name().str(), ec)) {
        message = "File Not Found.";
        return false;
    }
    std::vector<std::pair<std::string, std::int64_t>> found;
    for (fs::directory_iterator it(input.name().str(), ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code type_ec;
        // A size that cannot be read counts as zero, for both the file and total_.
        if (it->path().filename().string().front() == '.' || !it->is_regular_file(type_ec))
            continue;
        const auto size = static_cast<std::int64_t>(it->file_size(type_ec));
        found.emplace_back(it->path().string(), type_ec ? 0 : size);
        total_ += found.back().second;
    }
    // The pairs compare by path first, so the files come out in path order.
    std::sort(found.begin(), found.end());
    std::vector<std::int64_t> sizes;
    for (auto& file : found) {
        files_.push_back(std::move(file.first));
        sizes.push_back(file.second);
    }
    // A hardware_concurrency of 0 still gives one thread, and there are never more threads than
    // files: with 8 cores and 3 files, 3 threads.
    const unsigned threads = std::clamp<unsigned>(std::thread::hardware_concurrency(), 1,
                                                  static_cast<unsigned>(std::max<std::size_t>(files_.size(), 1)));
    const RecipeFormat* format = format_;
    read_ahead_ = std::make_unique<FolderReadAhead>(
        files_, std::move(sizes), [format](const std::string& path) { return open_file(path, format); }, threads);
    return true;
}

bool RecipeFolderSource::next(NameTaggedRecord& record)
{
    // Loops past files that end with no further record, settling each with file_ended before the
    // next one is opened.
    for (;;) {
        if (file_ && file_->next(record)) {
            file_gave_recipe_ = true;
            return true;
        }
        if (file_)
            file_ended();
        if (!open_next_file())
            return false;
    }
}

bool RecipeFolderSource::open_next_file()
{
    while (next_file_ < files_.size()) {
        // file_name_ comes from files_ at the same step as TakeNext, so the two advance together.
        const std::string& path = files_[next_file_++];
        file_name_ = fs::path(path).filename().string();
        file_gave_recipe_ = false;
        file_ = read_ahead_->TakeNext();
        if (file_)
            return true;
        without_recipes_.emplace_back(file_name_);
    }
    return false;
}

void RecipeFolderSource::file_ended()
{
    // The file's total_bytes is added rather than its last bytes_read, so progress reaches the
    // file's full size once it ends.
    done_ += file_->total_bytes();
    const zstring problem = file_->problem();
    // Only the first problem keeps its text, prefixed with the file name; each later one only adds
    // to the count.
    if (!problem.empty() && first_problem_.empty())
        first_problem_ = zstring(file_name_ + ": " + problem.str());
    else if (!problem.empty())
        ++more_problems_;
    if (!file_gave_recipe_)
        without_recipes_.emplace_back(file_name_);
    file_.reset();
}

zstring RecipeFolderSource::problem() const
{
    // Three problems give "a.txt: first problem (and 2 more files)".
    if (more_problems_ == 0)
        return first_problem_;
    return zstring(first_problem_.str() + " (and " + std::to_string(more_problems_) + " more files)");
}

std::int64_t RecipeFolderSource::bytes_read()
{
    // While a file is being read, its own progress is added to the bytes of the files already
    // finished.
    return file_ ? done_ + file_->bytes_read() : done_;
}

zstring files_without_recipes_summary(const std::vector<zstring>& names)
{
    if (names.empty())
        return zstring();
    // With 7 names the text is "7 files held no recipe: " plus the first five names, then " and 2
    // more.".
    std::string text = std::to_string(names.size()) + (names.size() == 1 ? " file" : " files") + " held no recipe: ";
    for (std::size_t i = 0; i < names.size() && i < named_in_summary; ++i)
        text += (i ? ", " : "") + names[i].str();
    if (names.size() > named_in_summary)
        text += " and " + std::to_string(names.size() - named_in_summary) + " more";
    return zstring(text + ".");
}
