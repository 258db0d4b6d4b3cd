// Finds the schema.org recipe data of a web page in one pass of the tag
// scanner: the text of every JSON-LD script, and the microdata items typed
// Recipe, put into the shape JSON-LD gives them.
#pragma once

#include "htmlParser.h"

#include <QJsonObject>
#include <QString>

#include <istream>
#include <string>
#include <vector>

struct RecipePageData {
    // The text of every <script type="application/ld+json">, as it stands.
    std::vector<std::string> json_ld;
    // Every microdata item typed Recipe: "@type", then each property as a
    // text, a nested item, or a list of them when it is given more than once.
    // A text value is the HTML of the element (or the attribute that holds
    // the value), still to be read as text.
    std::vector<QJsonObject> microdata;
};

class RecipePageScanner : public htmlParser {
public:
    RecipePageData scan(std::istream& is);

private:
    // One property of an item, in page order: a text, or another item.
    struct Property {
        QString name;
        QJsonValue value;
        int item;  // -1 for a text
    };
    // A microdata item being read.
    struct Item {
        QString type;
        bool in_recipe;  // a Recipe, or a value of one
        std::vector<Property> properties;
    };
    // An element that has been opened and not yet closed.
    struct Open {
        std::string name;
        int scope;  // the item whose properties stand inside it, or -1
        // The properties of `owner` whose value is this element's text,
        // filled in when it closes.
        int owner;
        std::vector<std::size_t> text_properties;
        std::streamoff content_start;
    };

    void open_element(std::istream& is, const htmlTag& tag);
    // Closes the innermost open element of that name and every element
    // opened inside it; a closing tag without its element is passed over.
    void close_element(std::istream& is, const std::string& name, std::streamoff end);
    void close_last(std::istream& is, std::streamoff end);
    // A list item, paragraph or table cell ends an open one of its kind
    // within the same list, table or block.
    void close_open_sibling(std::istream& is, const std::string& name, std::streamoff end);
    // Passes over the text of a script or style element, keeping a JSON-LD
    // script's text.
    void read_script(std::istream& is, const std::string& name, const std::string& type,
                     std::streamoff content_start);
    QJsonObject item_object(int item, int depth) const;

    std::vector<Item> items_;
    std::vector<Open> open_;
    RecipePageData data_;
};
