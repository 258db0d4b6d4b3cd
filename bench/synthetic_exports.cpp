/*
 * Generates the two export files the benchmarks read, drawing all text from a SyntheticWords
 * stream with a fixed seed, so each run gives the same recipes. The MasterCook XML grows in a
 * string that is flushed to an AtomicFile whenever it reaches a megabyte, and the file is
 * committed at the end. The Paprika archive gets one gzipped JSON entry per recipe, in a zip
 * written under a .part name and renamed once closed. Every recipe reads the one stream in order,
 * so recipe i depends on all the recipes before it.
 */
#include "synthetic_exports.h"

#include "archive_files.h"
#include "file.h"
#include "synthetic_page.h"
#include "synthetic_words.h"

#include <QString>

#include <cstdio>
#include <iterator>

namespace {

// 1,048,576 bytes: the buffer holds at most about this much plus one recipe, whatever the count.
constexpr std::size_t write_piece = 1 << 20;

const char* const units[] = {"cups", "teaspoon", "tablespoons", "g", "pound", "ounces", "", "pinch", "ml"};

// A sentence of about 64 bytes.
std::string sentence(SyntheticWords& words)
{
    std::string text;
    // Words are added until the text reaches 64 bytes, so a sentence can pass 64 by up to one word
    // before its full stop.
    while (text.size() < 64)
        text += std::string(text.empty() ? "" : " ") + words.next();
    return text + ".";
}

void add_mastercook_recipe(std::string& out, unsigned index, SyntheticWords& words)
{
    // Only the fixed author text is escaped as &amp;; the drawn words go in as they come.
    out += "<RcpE name=\"Recipe " + std::to_string(index) + " " + words.next() + " " + words.next() +
           "\" author=\"Synthetic &amp; Co\">\r\n";
    out += "<Serv qty=\"" + std::to_string(2 + index % 6) + "\"/><PrpT elapsed=\"0:45\"/>\r\n";
    out += std::string("<CatS><CatT>") + words.next() + "</CatT><CatT>" + words.next() + "</CatT></CatS>\r\n";
    for (unsigned line = 0; line < 14; ++line) {
        // A heading line coded S comes before the eleventh ingredient, splitting the fourteen into
        // ten and four.
        if (line == 10)
            out += "<IngR name=\"FOR THE SAUCE\" code=\"S\"/>\r\n";
        out += std::string("<IngR name=\"") + words.next() + " " + words.next() + "\" unit=\"" +
               words.pick(units) + "\" qty=\"" + words.pick(recipe_amounts) +
               "\"><IPrp>" + words.next() + "</IPrp><INtI>1234</INtI></IngR>\r\n";
    }
    out += "<DirS>";
    for (unsigned step = 0; step < 6; ++step)
        out += "<DirT>" + sentence(words) + "\r\n" + sentence(words) + "</DirT>\r\n";
    out += "</DirS>\r\n<Desc>" + sentence(words) + "</Desc><Natn>French</Natn><Srce>Synthetic</Srce>\r\n";
    out += "<Yield unit=\"servings\" qty=\"4\"/><TTim elapsed=\"1:30\"/><Note>" + sentence(words) + "</Note>\r\n";
    out += "</RcpE>\r\n";
}

QByteArray paprika_recipe(unsigned index, SyntheticWords& words)
{
    std::string ingredients, directions;
    for (unsigned line = 0; line < 14; ++line)
        ingredients += std::string(line ? "\\n" : "") + words.pick(recipe_amounts) + " " +
                       words.pick(units) + " " + words.next() + ", " + words.next();
    for (unsigned step = 0; step < 6; ++step)
        directions += (step ? "\\n" : "") + sentence(words) + " " + sentence(words);
    const std::string json =
        "{\"uid\":\"" + std::to_string(index) + "\",\"name\":\"Recipe " + std::to_string(index) + " " + words.next() +
        " " + words.next() + "\",\"servings\":\"" + std::to_string(2 + index % 6) +
        "\",\"prep_time\":\"15 mins\",\"cook_time\":\"30 mins\",\"total_time\":\"45 mins\",\"categories\":[\"" +
        words.next() + "\",\"" + words.next() + "\"],\"source\":\"Synthetic\",\"source_url\":\"https://example.org/" +
        std::to_string(index) + "\",\"description\":\"" + sentence(words) + "\",\"ingredients\":\"" + ingredients +
        "\",\"directions\":\"" + directions + "\",\"notes\":\"" + sentence(words) +
        "\",\"rating\":4,\"photo_data\":null,\"nutritional_info\":\"\",\"difficulty\":\"\"}";
    // Each recipe's JSON is gzipped on its own before it goes into the archive.
    return gzip(QByteArray::fromStdString(json));
}

}  // namespace

bool write_synthetic_mastercook_xml(const std::string& path, unsigned count)
{
    SyntheticWords words(windows1252_recipe_words, 19990501);
    AtomicFile file(path.c_str());
    std::string piece = "<?xml version=\"1.0\" standalone=\"yes\" encoding=\"ISO-8859-1\"?>\r\n"
                        "<!DOCTYPE mx2 SYSTEM \"mx2.dtd\">\r\n<mx2 source=\"MasterCook 5.0\">\r\n";
    for (unsigned i = 0; i < count; ++i) {
        add_mastercook_recipe(piece, i, words);
        // The buffer is flushed only after whole recipes, so each write ends at a recipe boundary.
        if (piece.size() >= write_piece) {
            file.write(piece.data(), piece.size());
            piece.clear();
        }
    }
    // The closing tag goes out with the remaining buffer, which may be all of the file when the
    // count is small.
    piece += "</mx2>\r\n";
    file.write(piece.data(), piece.size());
    return file.commit();
}

bool write_synthetic_paprika(const std::string& path, unsigned count)
{
    SyntheticWords words(utf8_recipe_words, 20100402);
    // Named only once it is whole, as an interrupted run must not leave a
    // file the next run takes for the archive.
    const std::string part = path + ".part";
    ZipWriter zip(QString::fromStdString(part));
    for (unsigned i = 0; i < count; ++i) {
        // The function returns at the first entry that fails, before close and rename, so the
        // archive never gets its final name.
        if (!zip.add(QStringLiteral("Recipe %1.paprikarecipe").arg(i), paprika_recipe(i, words), true))
            return false;
    }
    // The rename runs only after a successful close, so path is replaced only by a whole archive.
    return zip.close() && std::rename(part.c_str(), path.c_str()) == 0;
}

std::string synthetic_mastercook_xml_path(const std::string& book)
{
    // Both exports sit beside the synthetic book, as beside_book places them.
    return beside_book(book, "synthetic_recipes.mx2");
}

std::string synthetic_paprika_path(const std::string& book)
{
    return beside_book(book, "synthetic_recipes.paprikarecipes");
}
