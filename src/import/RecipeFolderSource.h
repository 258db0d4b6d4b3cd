// A folder of recipe files as one source: every file of the folder, in name
// order, read by its own content (or all in one given format), each giving
// its recipes; the files are read on every core, a few ahead. Hidden files and sub-folders are passed over; a file in which
// no format finds a recipe is named in files_without_recipes().
#pragma once

#include "FolderReadAhead.h"
#include "RecipeSource.h"
#include "RecipeSourceFactory.h"

#include <memory>
#include <string>
#include <vector>

class RecipeFolderSource : public RecipeSource {
public:
    // Null: each file is read in the format its content asks for.
    explicit RecipeFolderSource(const RecipeFormat* format);

    // False with "File Not Found." when the folder does not exist.
    bool open(const File& input, zstring& message) override;
    bool next(NameTaggedRecord& record) override;
    std::int64_t bytes_read() override;
    std::int64_t total_bytes() const override { return total_; }
    std::vector<zstring> files_without_recipes() const override { return without_recipes_; }
    // The first file's problem, named with the file, and how many more had one.
    zstring problem() const override;

private:
    // Opens the next file that can be opened; false when none is left.
    bool open_next_file();
    void file_ended();

    const RecipeFormat* format_;
    std::vector<std::string> files_;  // paths, in name order
    std::size_t next_file_ = 0;
    std::unique_ptr<FolderReadAhead> read_ahead_;
    std::unique_ptr<RecipeSource> file_;  // the file being read, or null
    std::string file_name_;
    bool file_gave_recipe_ = false;
    std::int64_t done_ = 0;  // the bytes of the files read to their end
    std::int64_t total_ = 0;
    std::vector<zstring> without_recipes_;
    zstring first_problem_;
    unsigned more_problems_ = 0;
};

// "2 files held no recipe: a.txt, b.jpg." naming at most five of them; empty
// for none.
zstring files_without_recipes_summary(const std::vector<zstring>& names);
