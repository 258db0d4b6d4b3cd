/*
 * Generates the books of a synthetic library, seeding each recipe from its book and index so that
 * any recipe can be made alone and in any order. Titles and method sentences draw on shared pools
 * and on a vocabulary of 30,000 made-up words built once from syllables. Each book reads that
 * vocabulary from its own offset, mostly near the start. Books 2 and 3 carry French and German
 * dishes and a LANGUAGE field. Odd-numbered books also store a category and a tab-separated
 * ingredient field. write_synthetic_library_book fills a BookDatabase with these recipes and
 * passes it to SaveNewBook.
 */
#include "synthetic_library.h"

#include "Common.h"
#include "synthetic_words.h"

#include <string>
#include <vector>

namespace {

// Indexed by book modulo synthetic_library_books, the same count that sizes the array.
const char* const themes[synthetic_library_books] = {"Farmhouse", "Trattoria", "Bistro", "Gasthaus", "Bazaar",
                                                     "Cantina", "Bakery", "Seaside", "Garden", "Smokehouse"};
// Books 2 and 3 are French and German.
const char* language_of(unsigned book)
{
    // Every other book has no language and gets nullptr, which callers test before comparing.
    return book == 2 ? "fr" : book == 3 ? "de" : nullptr;
}

const char* const dishes[] = {"Chicken Stew", "Apple Pie", "Lentil Soup", "Beef Casserole", "Fish Pie", "Pancakes",
                              "Risotto", "Ratatouille", "Meatballs", "Bread Pudding", "Curry", "Flatbread",
                              "Goulash", "Brûlée", "Tart", "Chowder", "Dumplings", "Salad", "Lasagne", "Tagine",
                              "Paella", "Gratin", "Quiche", "Crumble", "Skewers", "Pilaf", "Frittata", "Biryani"};
const char* const french_dishes[] = {"Tarte aux pommes", "Bœuf bourguignon", "Crème brûlée", "Soupe à l'oignon",
                                     "Gâteau au chocolat", "Poulet rôti", "Blanquette de veau", "Quiche lorraine"};
const char* const german_dishes[] = {"Apfelstrudel", "Kartoffelsalat", "Rinderrouladen", "Käsespätzle",
                                     "Sauerbraten", "Schweinebraten", "Linsensuppe", "Königsberger Klopse"};
const char* const adjectives[] = {"Golden", "Rustic", "Spicy", "Creamy", "Smoky", "Tangy", "Hearty", "Crisp",
                                  "Honeyed", "Lemon", "Herbed", "Roasted", "Braised", "Sweet", "Summer", "Winter",
                                  "Grandma's", "Quick", "Garlic", "Buttery"};
const char* const ingredients[] = {"flour", "eggs", "sugar", "milk", "onions", "carrots", "celery", "tomatoes",
                                   "olive oil", "salt", "black pepper", "parsley", "thyme", "chicken stock",
                                   "lemon juice", "cream", "potatoes", "rice", "lentils", "paprika", "cumin", "honey",
                                   "crème fraîche", "mushrooms", "spinach", "chickpeas", "coriander", "ginger",
                                   "basil", "oregano", "shallots", "leeks", "apples", "walnuts", "almonds"};
const char* const amounts[] = {"1 cup", "2 cups", "1/2 cup", "1 tbsp", "2 tbsp", "1 tsp", "1/2 tsp", "3", "2",
                               "1 pinch of", "250 g", "500 g", "1 l", "100 ml"};
const char* const verbs[] = {"Heat", "Stir", "Whisk", "Fold", "Simmer", "Bake", "Roast", "Season", "Chop",
                             "Slice", "Blend", "Toss", "Drizzle", "Grill", "Poach", "Sear", "Knead", "Marinate"};
const char* const connectives[] = {"the", "and", "with", "until", "then", "in", "over", "for", "a", "of"};
const char* const categories[] = {"Main dishes", "Soups", "Desserts", "Starters", "Baking", "Vegetarian",
                                  "Quick", "Sunday lunch", "Salads", "Drinks"};
const char* const syllables[] = {"ka", "ro", "mi", "ten", "sal", "vo", "ri", "dun", "pa", "le", "shi", "mor",
                                 "ta", "bel", "qui", "nor", "fa", "zen", "lo", "gri", "pe", "nu", "ab", "ost"};

// A vocabulary of made-up words, so that the index holds many terms and
// each book draws on a part of its own.
const std::vector<std::string>& vocabulary()
{
    // The static lambda runs once, on first use, with a fixed seed, so every book sees the same
    // words in the same order. Duplicate words are kept.
    static const std::vector<std::string> words = [] {
        std::vector<std::string> made;
        SyntheticWords pick(syllables, 424242);
        for (int n = 0; n < 30000; ++n) {
            std::string word;
            for (unsigned s = 0, count = 2 + pick.number(3); s < count; ++s)
                word += pick.next();
            made.push_back(word);
        }
        return made;
    }();
    return words;
}

// A word of the book's part of the vocabulary: a few are common, most rare.
const std::string& book_word(unsigned book, SyntheticWords& pick)
{
    const std::vector<std::string>& words = vocabulary();
    // The product of two draws makes small values likelier: draws of 300 and 600 give 1 + 180000 /
    // 3000 = 61.
    const unsigned spread = 1 + pick.number(3000) * pick.number(3000) / 3000;  // skewed towards small numbers
    // For book 1 and spread 61: (2711 + 427) % 30000 = 3138. The factor 7 puts neighbouring
    // spreads seven words apart.
    return words[(book * 2711 + spread * 7) % words.size()];
}

std::string title_of(unsigned book, unsigned index, SyntheticWords& pick)
{
    std::string title = std::string(adjectives[pick.number(std::size(adjectives))]) + " ";
    // The language decides the dish pool: French for fr, German for any other language, and the
    // English pool when there is none.
    if (language_of(book) && std::string(language_of(book)) == "fr")
        title += french_dishes[pick.number(std::size(french_dishes))];
    else if (language_of(book))
        title += german_dishes[pick.number(std::size(german_dishes))];
    else
        title += dishes[pick.number(std::size(dishes))];
    // The title carries the index it was given, so a variant's shifted index shows here.
    return title + " " + themes[book] + " No. " + std::to_string(index);
}

std::string sentence(unsigned book, SyntheticWords& pick)
{
    std::string text = verbs[pick.number(std::size(verbs))];
    for (unsigned n = 0, count = 8 + pick.number(10); n < count; ++n) {
        text += ' ';
        const unsigned kind = pick.number(10);
        // Low draws give a connective, middle draws a shared ingredient, and high draws a word
        // from the book's own part of the vocabulary.
        if (kind < 4)
            text += connectives[pick.number(std::size(connectives))];
        else if (kind < 7)
            text += ingredients[pick.number(std::size(ingredients))];
        else
            text += book_word(book, pick);
    }
    return text + ".";
}

}  // namespace

std::string synthetic_library_book_name(unsigned book)
{
    // Theme and icon number both wrap, so names repeat only every 120 books: book 11 is
    // Trattoria_11, book 25 is Cantina_1, and book 120 is Farmhouse_0 again.
    return std::string(themes[book % synthetic_library_books]) + "_" + std::to_string(book % 24);
}

NameTaggedRecord synthetic_library_recipe(unsigned book, unsigned index)
{
    // index * 2654435761u is unsigned int arithmetic and wraps at 32 bits before it is added to
    // the book, which sits in the high 32 bits.
    SyntheticWords pick(connectives, (std::uint64_t(book) << 32) + index * 2654435761u + 17);
    NameTaggedRecord record;
    record.set("TITLE", zstring(title_of(book, index, pick)));

    std::vector<std::string> lines;
    // Butter and garlic go into most recipes.
    if (pick.number(10) < 7)
        lines.push_back("2 tbsp\tbutter");
    if (pick.number(10) < 6)
        lines.push_back("2\tgarlic cloves");
    // At least six lines are added whatever the draws.
    for (unsigned n = 0, count = 6 + pick.number(6); n < count; ++n)
        lines.push_back(std::string(amounts[pick.number(std::size(amounts))]) + "\t" +
                        ingredients[pick.number(std::size(ingredients))]);
    // Each line holds amount and ingredient parted by one tab, which this loop splits into the
    // HTML item and the field line.
    std::string html = "<p><b>Ingredients:</b></p>\r\n<ul>\r\n";
    std::string field;
    for (const std::string& line : lines) {
        const std::size_t tab = line.find('\t');
        html += "<li>" + line.substr(0, tab) + " " + line.substr(tab + 1) + "</li>\r\n";
        // The field form puts two tabs between amount and ingredient and ends each line with a
        // newline.
        field += line.substr(0, tab) + "\t\t" + line.substr(tab + 1) + "\n";
    }
    html += "</ul>\r\n<p><b>Method:</b></p>\r\n";
    // The stopping size is redrawn on every test of the condition, so each test uses up a draw.
    for (unsigned step = 1; html.size() < 1800 + pick.number(300); ++step)
        html += "<p>" + std::to_string(step) + ". " + sentence(book, pick) + "</p>\r\n";
    record.set("CONTENT", zstring(html));
    if (const char* language = language_of(book))
        record.set("LANGUAGE", language);
    // Every other book keeps the structure of its recipes.
    if (book % 2 == 1) {
        record.set("CATEGORIES", categories[pick.number(std::size(categories))]);
        // Removes the final newline; lines is never empty, so the field is never empty here.
        field.pop_back();
        record.set("INGREDIENTS", zstring(field));
    }
    return record;
}

bool write_synthetic_library_book(const std::string& library_dir, unsigned book, unsigned recipes, zstring& message,
                                  unsigned variant)
{
    BookDatabase written;
    written.set_title(zstring(std::string(themes[book % synthetic_library_books])));
    // The icon number wraps at 24, as the file name does.
    written.set_icon_number(static_cast<int>(book % 24));
    if (!written.set_file_name(zstring(library_dir + "/" + synthetic_library_book_name(book)))) {
        message = "Invalid file name.";
        return false;
    }
    // About 2,300 bytes of text are reserved per recipe, near the 1,800-plus-byte content and the
    // other fields.
    written.records().reserve(recipes, std::size_t(recipes) * 2300);
    // A variant is another edition of the book: the same recipes, shifted.
    for (unsigned n = 0; n < recipes; ++n)
        written.records().append(synthetic_library_recipe(book, n + variant * 7919));
    // SaveNewBook's result is returned, and it reports any failure through message.
    return SaveNewBook(written, message);
}
