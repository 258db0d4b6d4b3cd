/*
 * Builds recipe records in which every field is derived from the recipe's index through a small
 * xorshift generator. Title, content, categories and the structured fields each seed their own
 * generator from the index plus a different offset. Each record therefore depends only on its
 * index, not on the order in which records are made. The structured form starts from the plain
 * record and lays a Recipe's fields over it with set_recipe_fields. fill_synthetic_book puts
 * records 0 to count − 1 into the file, and write_synthetic_book saves them through UserSafeFile.
 */
#include "synthetic_book.h"

#include "RecipeFields.h"

#include <cstdint>
#include <string>

namespace {

// A small, fixed generator: std:: distributions differ between libraries.
class Random {
public:
    // Multiplying by an odd constant modulo 2^64 maps distinct seeds to distinct states. The + 1
    // turns seed 0 into state 1, since an all-zero state would make every shift-xor give zero
    // forever.
    explicit Random(std::uint64_t seed) : state_(seed * 0x9E3779B97F4A7C15ull + 1) {}
    std::uint32_t next()
    {
        state_ ^= state_ << 13;
        state_ ^= state_ >> 7;
        state_ ^= state_ << 17;
        // Returns bits 16 to 47 of the 64-bit state.
        return static_cast<std::uint32_t>(state_ >> 16);
    }
    template <std::size_t N>
    const char* pick(const char* const (&words)[N]) { return words[next() % N]; }

private:
    std::uint64_t state_;
};

const char* const adjectives[] = {"Golden", "Rustic", "Spicy", "Creamy", "Smoky", "Tangy", "Hearty", "Crisp",
                                  "Honeyed", "Garlic", "Lemon", "Herbed", "Roasted", "Braised", "Sweet",
                                  "Crème", "Summer", "Winter", "Grandma's", "Quick"};
const char* const dishes[] = {"Chicken Stew", "Apple Pie", "Lentil Soup", "Beef Casserole", "Fish Pie",
                              "Pancakes", "Risotto", "Ratatouille", "Meatballs", "Bread Pudding", "Curry",
                              "Flatbread", "Goulash", "Brûlée", "Tart", "Chowder", "Dumplings", "Salad"};
const char* const ingredients[] = {"flour", "butter", "eggs", "sugar", "milk", "onion", "garlic", "carrots",
                                   "celery", "tomatoes", "olive oil", "salt", "black pepper", "parsley",
                                   "thyme", "chicken stock", "lemon juice", "cream", "potatoes", "rice",
                                   "lentils", "paprika", "cumin", "honey", "crème fraîche"};
const char* const amounts[] = {"1 cup", "2 cups", "1/2 cup", "1 tbsp", "2 tbsp", "1 tsp", "1/2 tsp",
                               "3", "2", "1 pinch of", "250 g", "500 g", "1 l", "100 ml"};
const char* const steps[] = {
    "Heat the oil in a large pan over medium heat and soften the onion for five minutes.",
    "Stir in the garlic and spices and cook for one minute more, until fragrant.",
    "Add the stock, bring to the boil, then lower the heat and simmer gently.",
    "Whisk the eggs with the sugar until pale, then fold in the flour a little at a time.",
    "Pour into a buttered dish and bake at 180 °C for 35 to 40 minutes, until golden.",
    "Season to taste with salt and pepper, and scatter the herbs over before serving.",
    "Leave to rest for ten minutes so the juices settle, then slice and serve warm.",
    "Blend until smooth, adding a splash of water if the soup is too thick.",
};

const char* const courses[] = {"Soups", "Starters", "Main Dishes", "Side Dishes", "Salads", "Desserts", "Cakes",
                               "Biscuits", "Bread", "Breakfast", "Drinks", "Sauces", "Preserves", "Snacks",
                               "Pies", "Puddings", "Vegetables", "Fish", "Poultry", "Meat"};
const char* const cuisines[] = {"French", "Italian", "British", "Indian", "Mexican", "Chinese", "Greek",
                                "Spanish", "German", "Thai", "Japanese", "American"};
const char* const keywords[] = {"quick", "easy", "vegetarian", "vegan", "gluten-free", "one pot", "make ahead",
                                "freezes well", "summer", "winter", "party", "picnic", "budget", "kids",
                                "spicy", "low fat", "slow cooker", "barbecue", "holiday", "brunch",
                                "comfort food", "healthy", "classic", "festive", "light", "rich", "weekday",
                                "weekend", "leftovers", "no bake"};

// Titles of indexes that are multiples of ten cycle through this many shared entries: index 20 and
// index 25020 both map to entry 2.
constexpr unsigned repeated_pool = 2500;

std::string title_of(unsigned index)
{
    // One in ten titles comes from a shared pool, so repeats are common.
    const bool repeated = index % 10 == 0;
    // Pool titles seed from the entry plus 1000000, which keeps them apart from the seeds of plain
    // titles in books of fewer than 1,000,000 recipes.
    Random random(repeated ? (index / 10) % repeated_pool + 1000000u : index);
    std::string title = std::string(random.pick(adjectives)) + " " + random.pick(dishes);
    // Pool titles are numbered by their pool entry and plain ones by their index: index 20 gives
    // No. 2, index 21 gives No. 21.
    title += " No. " + std::to_string(repeated ? (index / 10) % repeated_pool : index);
    return title;
}

// A page as the bold-title page converter stores it: lines parted by <BR>,
// the yield, an ingredient list under its heading, then the method.
std::string content_of(unsigned index)
{
    Random random(index + 7777777u);
    std::string html;
    // 2300 covers the stopping bound below 2100, one last step line and the closing tag, so the
    // string need not grow while filling.
    html.reserve(2300);
    // The yield draw comes first, so it is always the generator's first value for this seed.
    html += "<P>Serves: " + std::to_string(2 + random.next() % 6) + "<BR><BR>Ingredients:<BR>";
    const unsigned ingredient_count = 8 + random.next() % 6;
    for (unsigned i = 0; i < ingredient_count; ++i) {
        html += random.pick(amounts);
        html += ' ';
        html += random.pick(ingredients);
        html += "<BR>";
    }
    // Steps are added while the string is shorter than a bound redrawn on every test, between 1900
    // and 2099. Each test therefore uses one draw, which is interleaved with the step picks.
    html += "<BR>Method:<BR>";
    // Fill up to about 2 KB with steps.
    for (unsigned step = 1; html.size() < 1900 + random.next() % 200; ++step)
        html += std::to_string(step) + ". " + random.pick(steps) + "<BR>";
    html += "</P>";
    return html;
}

// One or two courses, most often a cuisine, up to two keywords: one a line,
// as an import keeps them.
void set_categories(NameTaggedRecord& record, unsigned index)
{
    Random random(index + 3333333u);
    std::string course = random.pick(courses);
    // Half the records get a second course on its own line, and it may repeat the first.
    if (random.next() % 2)
        course += std::string("\n") + random.pick(courses);
    record.set("CATEGORIES", zstring(course));
    // A remainder of 1, 2 or 3 sets a cuisine, so three draws in four do.
    if (random.next() % 4)
        record.set("CUISINE", random.pick(cuisines));
    std::string words;
    // Zero, one or two keywords, joined by newlines; with zero, no KEYWORDS field is set at all.
    for (unsigned n = random.next() % 3; n > 0; --n)
        words += std::string(words.empty() ? "" : "\n") + random.pick(keywords);
    if (!words.empty())
        record.set("KEYWORDS", zstring(words));
}

}  // namespace

NameTaggedRecord synthetic_structured_recipe(unsigned index)
{
    // These local pools hide the file-level cuisines and stand apart from courses; only the
    // structured fields draw on them.
    static const char* const categories[] = {"Soups", "Baking", "Mains", "Desserts", "Salads", "Breakfast",
                                             "Drinks", "Sides", "Snacks", "Preserves"};
    static const char* const cuisines[] = {"French", "Italian", "Indian", "Mexican", "British", "Greek"};
    Random random(index + 5555555u);
    Recipe recipe;
    recipe.yield = zstring(std::to_string(2 + random.next() % 6) + " servings");
    recipe.prep_time = zstring(std::to_string(5 + random.next() % 30) + " min");
    for (const char* heading : {"For the base", "To finish"}) {
        Recipe::Group group;
        group.heading = heading;
        for (unsigned i = 0, n = 3 + random.next() % 4; i < n; ++i)
            group.lines.emplace_back(zstring(std::string(random.pick(amounts)) + " " + random.pick(ingredients)));
        recipe.ingredients.push_back(std::move(group));
    }
    Recipe::Section steps_section;
    steps_section.numbered = true;
    for (unsigned i = 0, n = 6 + random.next() % 6; i < n; ++i)
        steps_section.paragraphs.emplace_back(random.pick(steps));
    recipe.directions.push_back(std::move(steps_section));
    // The two picks may be the same, giving Soups, Soups.
    recipe.categories = zstring(std::string(random.pick(categories)) + ", " + random.pick(categories));
    recipe.cuisine = random.pick(cuisines);
    // Starting from the plain record keeps its TITLE, CONTENT and line-separated categories before
    // the Recipe is applied to it.
    NameTaggedRecord record = synthetic_recipe(index);
    set_recipe_fields(recipe, record);
    return record;
}

NameTaggedRecord synthetic_recipe(unsigned index)
{
    NameTaggedRecord record;
    record.set("TITLE", zstring(title_of(index)));
    record.set("CONTENT", zstring(content_of(index)));
    set_categories(record, index);
    return record;
}

void fill_synthetic_book(SafeFile& book, unsigned count, bool structured)
{
    // Existing records are dropped, so the book holds exactly the generated ones.
    book.records().clear();
    book.records().reserve(count, 0);
    for (unsigned i = 0; i < count; ++i)
        book.records().append(structured && i % 2 == 1 ? synthetic_structured_recipe(i) : synthetic_recipe(i));
}

bool write_synthetic_book(const zstring& path, unsigned count, zstring& message, bool structured)
{
    UserSafeFile book;
    File file;
    // The name is checked before any record is generated, so a bad path costs no generation work.
    if (!file.set_name(path)) {
        message = "Invalid file name.";
        return false;
    }
    fill_synthetic_book(book, count, structured);
    if (!book.Save(file)) {
        // The message is whatever the book reported for the failed save.
        message = book.message();
        return false;
    }
    return true;
}
