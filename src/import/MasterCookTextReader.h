// Reads the recipes of a MasterCook text export (".mxp"), one at a time.
//
// A recipe starts at a line "*  Exported from  MasterCook  *" (any edition
// name after "MasterCook"), then its title, the lines "Recipe By :",
// "Serving Size : ... Preparation Time :" and "Categories :" (whose names
// stand in columns and may go on over the next lines), the table of
// ingredients in the columns its "--------  ------------  ---------" rule
// marks (amount, measure, then the ingredient, a capitalised line without
// amount and measure heading a group), a blank line, and the directions. A
// line of "- - - -" ends the directions; labelled values may follow it or
// stand among the directions ("Description:", "Source:", "Yield:", "Start to
// Finish Time:", "T(Cook):", "S(Internet Address):", each with its value in
// quotes on the next lines), and so may "NOTES :", "Serving Ideas :", the
// nutrition lines and the ratings. The bytes are kept as they are: the file
// may be Windows-1252 or UTF-8.
#pragma once

#include "LineReader.h"
#include "RecipeBuilder.h"
#include "RecipeReader.h"

#include <QByteArray>

#include <string>
#include <string_view>
#include <vector>

class MasterCookTextReader : public RecipeReader {
public:
    // Longer lines are cut here, the rest of them dropped.
    static constexpr std::size_t longest_line = 1 << 16;

    bool open(const File& input, zstring& message) override;
    bool next_recipe(Recipe& recipe) override;
    std::int64_t bytes_read() override { return in_.position(); }
    std::int64_t total_bytes() const override { return size_; }
    zstring problem() const override;

    // Whether the start of a file holds the export line of a recipe.
    static bool sniff(const QByteArray& head);

private:
    enum class State { Outside, Title, Header, Ingredients, Directions, Trailer };
    // Where the columns of the ingredient table start.
    struct Columns {
        std::size_t measure = 10;
        std::size_t text = 24;
    };

    // The next line into line_, its bytes as they are but for control
    // bytes, which read as spaces (a zero byte would end a record's text);
    // a byte order mark at the start of the file is dropped.
    bool next_line();
    void start_recipe();
    bool finish_recipe(Recipe& recipe);
    void take_header_line();
    void take_ingredient_line();
    void take_direction_line();
    void take_trailer_line();
    // A label alone on its line ("Source:"), whose value may follow in
    // quotes, or with its quoted value after it.
    bool take_label(std::string_view text);
    void take_value_line(std::string_view text);
    // Sets what the label names; a label without a value was a line of text.
    void finish_value();
    void add_to_paragraph(std::string_view text);
    // Ends a paragraph of the directions, or one of the notes after them.
    void finish_paragraph();

    LineReader in_{longest_line};
    std::int64_t size_ = 0;
    bool first_line_ = true;
    std::string line_;
    bool pending_header_ = false;  // line_ starts the next recipe
    State state_ = State::Outside;

    RecipeBuilder recipe_;
    Columns columns_;
    bool in_categories_ = false;
    std::string paragraph_;
    std::vector<zstring> notes_;
    bool in_skipped_ = false;  // a nutrition paragraph goes on
    // A label waiting for its value, its line, and the value as read so far.
    std::string label_;
    std::string label_line_;
    std::string value_;
    bool in_value_ = false;  // inside the quotes of a labelled value
};
