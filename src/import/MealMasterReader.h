// Reads the recipes of a MealMaster file, one at a time, without ever holding
// more of the file than the recipe being read.
//
// A recipe runs from a header line (five "M" or "-" holding "Meal-Master")
// over its Title, Categories and Yield or Servings lines (and the Source,
// Contributor, Tags and other "Label: value" lines that other programs
// write), the ingredients in columns and the directions, to a line of
// "MMMMM" or "-----" alone. A line of directions that ends with ":" ends
// there. Whatever stands between recipes is skipped; a recipe cut off by the
// next header or the end of the file keeps what it holds. The bytes of a
// Windows-1252 or UTF-8 recipe are kept as they are; a recipe in the DOS code
// page (437) is converted to UTF-8. Line ends may be CRLF or LF.
#pragma once

#include "LineReader.h"
#include "Recipe.h"
#include "RecipeReader.h"
#include "dos_code_page.h"

#include <string>
#include <vector>

class MealMasterReader : public RecipeReader {
public:
    MealMasterReader();

    bool open(const File& input, zstring& message) override;
    bool next_recipe(Recipe& recipe) override;
    std::int64_t bytes_read() override;
    std::int64_t total_bytes() const override { return size_; }

    // One ingredient column entry; a continuation extends the ingredient
    // before it in reading order.
    struct Entry {
        std::string amount;  // short enough to need no allocation
        std::string unit;
        std::string text;
        bool continuation = false;
    };

private:
    enum class State { Outside, Header, Ingredients, Directions };

    bool read_line();
    void start_recipe();
    // Ends the recipe; true, with the recipe handed over, when it holds
    // anything.
    bool finish_recipe(Recipe& recipe);
    void take_header_line();
    void take_ingredient_line();
    void take_direction_line();
    // Ingredients are read down the left column, then down the right one.
    void finish_group();
    void finish_paragraph();

    LineReader lines_;
    std::int64_t size_ = 0;
    std::string_view line_;     // the line read last, until the next is read
    std::string changed_line_;  // the line, when its bytes had to change
    bool first_line_ = true;
    bool pending_header_ = false;  // line_ is the header of the next recipe
    State state_ = State::Outside;

    Recipe recipe_;
    zstring group_heading_;
    std::vector<Ingredient> left_;  // the left column, read
    std::vector<Entry> right_;      // the right column, read after it
    std::string paragraph_;
    CodePageSigns signs_;  // of the recipe's lines
};
