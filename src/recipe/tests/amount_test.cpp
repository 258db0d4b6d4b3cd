/*
 * Table-driven tests of read_amount, of splitting an ingredient line and of scaled_amount: each
 * row is run through the function and compared field by field, with its input streamed into the
 * failure message so a failing row names itself.
 */
#include "Amount.h"
#include "Ingredient.h"

#include <gtest/gtest.h>

#include <string>

TEST(AmountTest, ReadsAmountsAsCooksWriteThem)
{
    struct Case {
        const char* text;
        // Bytes read_amount reports consuming: "1 1/2 c" gives 5, "1 to 2 c" gives 6 for "1 to 2",
        // "250g" gives 3.
        std::size_t length;  // 0: no amount
        double low;
        double high;
        bool decimal;
    };
    // Escaped byte rows are read as fractions, per their expected values; rows from "3-2" on must
    // yield no amount.
    const Case cases[] = {
        {"2 eggs", 1, 2, 2, false},
        {"12", 2, 12, 12, false},
        {"3/4 c", 3, 0.75, 0.75, false},
        {"3/16 c", 4, 0.1875, 0.1875, false},
        {"1 1/2 c", 5, 1.5, 1.5, false},
        {"1-1/2 c", 5, 1.5, 1.5, false},
        {"0.25 l", 4, 0.25, 0.25, true},
        {"1,5 kg", 3, 1.5, 1.5, true},
        {"2-3 cloves", 3, 2, 3, false},
        {"2 - 3", 5, 2, 3, false},
        {"1 to 2 c", 6, 1, 2, false},
        {"\xC2\xBD c", 2, 0.5, 0.5, false},
        {"1\xC2\xBD c", 3, 1.5, 1.5, false},
        {"1 \xC2\xBD c", 4, 1.5, 1.5, false},
        {"\xE2\x85\x93 c", 3, 1.0 / 3, 1.0 / 3, false},
        {"\xBD c", 1, 0.5, 0.5, false},
        {"1\xE2\x81\x84" "2 c", 5, 0.5, 0.5, false},
        {"\xC2\xBD\xE2\x80\x93" "1 c", 6, 0.5, 1, false},
        {"250g", 3, 250, 250, false},
        {"3-2", 0, 0, 0, false},
        {"2, chopped", 0, 0, 0, false},
        {"1/0 c", 0, 0, 0, false},
        {"3.5.1", 0, 0, 0, false},
        {"salt", 0, 0, 0, false},
        {"1234567890 c", 0, 0, 0, false},
        {"", 0, 0, 0, false},
    };
    for (const Case& c : cases) {
        Quantity quantity;
        EXPECT_EQ(read_amount(c.text, quantity), c.length) << c.text;
        // Nothing was read, so the quantity fields are not compared.
        if (c.length == 0)
            continue;
        EXPECT_DOUBLE_EQ(quantity.low, c.low) << c.text;
        EXPECT_DOUBLE_EQ(quantity.high, c.high) << c.text;
        EXPECT_EQ(quantity.decimal, c.decimal) << c.text;
    }
}

TEST(IngredientTest, SplitsALineIntoAmountUnitAndText)
{
    struct Case {
        const char* line;
        const char* amount;
        const char* unit;
        const char* text;
    };
    const Case cases[] = {
        {"1 1/2 c flour, sifted", "1 1/2", "c", "flour, sifted"},
        {"  2 T butter ", "2", "T", "butter"},
        {"2 cans (14 oz) tomatoes", "2", "cans", "(14 oz) tomatoes"},
        {"250g butter", "250", "g", "butter"},
        {"3 large eggs", "3", "", "large eggs"},
        {"1 tbsp. oil", "1", "tbsp.", "oil"},
        {"8 fl oz milk", "8", "fl oz", "milk"},
        {"2 EL \xC3\x96l", "2", "EL", "\xC3\x96l"},
        {"\xC2\xBD tsp salt", "\xC2\xBD", "tsp", "salt"},
        {"2-3 cloves garlic", "2-3", "cloves", "garlic"},
        {"1 c", "1", "c", ""},
        {"salt to taste", "", "", "salt to taste"},
        {"2x3 inch pan", "", "", "2x3 inch pan"},
        {"7up", "", "", "7up"},
    };
    for (const Case& c : cases) {
        // The line is split on construction, with outer spaces dropped; "3 large eggs" shows a
        // word after an amount need not become the unit.
        const Ingredient ingredient(c.line);
        EXPECT_EQ(ingredient.amount.str(), c.amount) << c.line;
        EXPECT_EQ(ingredient.unit.str(), c.unit) << c.line;
        EXPECT_EQ(ingredient.text.str(), c.text) << c.line;
    }
    // line() rejoins the parts with single spaces, so runs of spaces inside disappear.
    EXPECT_EQ(Ingredient("1 1/2  c   flour").line().str(), "1 1/2 c flour");
}

TEST(AmountTest, ScaledAmountsAreWrittenInTheirOwnManner)
{
    struct Case {
        const char* amount;
        double factor;
        const char* scaled;
    };
    // 175 × 1.5 is 262.5, written 263; 1 × 1.2 is 1.2, written 1 1/4; 1/2 × 1.2 is 0.6, written
    // 5/8. Decimals stay decimal, text that is not an amount and the empty string come back
    // unchanged, and factor 0 leaves "2" as it was.
    const Case cases[] = {
        {"2", 1.5, "3"},
        {"3/16", 2, "3/8"},
        {"3/4", 2, "1 1/2"},
        {"1 1/2", 2, "3"},
        {"1 1/2", 0.5, "3/4"},
        {"1", 1.0 / 3, "1/3"},
        {"2", 2.0 / 3, "1 1/3"},
        {"0.25", 3, "0.75"},
        {"1,5", 2, "3"},
        {"0.3", 0.5, "0.15"},
        {"2-3", 2, "4-6"},
        {"175", 1.5, "263"},
        {"1", 1.2, "1 1/4"},
        {"1/2", 1.2, "5/8"},
        {"1 1/2", 1.5, "2 1/4"},
        {"12.5", 3, "37.5"},
        {"\xC2\xBD", 3, "1 1/2"},
        {"1", 0.1, "0.1"},
        {"5", 1, "5"},
        {"a few", 2, "a few"},
        {"", 2, ""},
        {"2", 0, "2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(scaled_amount(c.amount, c.factor), c.scaled) << c.amount << " x" << c.factor;
}
