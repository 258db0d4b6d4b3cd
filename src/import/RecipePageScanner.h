// Finds the recipes of a web page's markup in one pass of the tag scanner:
// those its microdata (items typed Recipe) or its hRecipe microformat (class
// "hrecipe" with fn, ingredient, instructions, yield, summary, duration,
// author, category) describe, put into the shape JSON-LD gives them.
//
// A hostile page costs at most a few times its size: items nest at most 32
// deep, an element names at most 8 properties, and the texts of all property
// values together are at most the page's size and 4 MB.
#pragma once

#include "htmlParser.h"

#include <QJsonObject>
#include <QString>

#include <istream>
#include <string>
#include <vector>

class RecipePageScanner : public htmlParser {
public:
    // Every microdata item typed Recipe and every hRecipe: "@type", then
    // each property as a text, a nested item, or a list of them when it is
    // given more than once (the same text given twice counts once). A text
    // value is the HTML of the element (or the attribute that holds the
    // value), still to be read as text.
    std::vector<QJsonObject> scan(std::istream& is);

    // The attributes of a tag that the scanner reads.
    struct Attributes;

private:
    // One property of an item, in page order: a text, or another item.
    struct Property {
        QString name;
        QJsonValue value;
        int item;  // -1 for a text
    };
    // A microdata item or a microformat being read.
    struct Item {
        QString type;
        bool in_recipe;    // a Recipe, or a value of one
        bool microformat;  // its properties are named by class names
        int depth;         // how many items it stands in
        std::vector<Property> properties;
    };
    // An element that has been opened and not yet closed.
    struct Open {
        std::string name;
        int scope;  // the item whose properties stand inside it, or below 0
        // The properties of `owner` whose value is this element's text,
        // filled in when it closes.
        int owner;
        std::vector<std::size_t> text_properties;
        std::streamoff content_start;
    };

    void open_element(std::istream& is, const htmlTag& tag);
    // The scope of what stands inside an element with these attributes: the
    // item it begins, `scope` when it begins none, or a refused scope when
    // the item would stand too deep.
    int begin_item(const Attributes& attributes, int scope, bool is_property);
    // Closes the innermost open element of that name and every element
    // opened inside it; a closing tag without its element is passed over.
    void close_element(std::istream& is, const std::string& name, std::streamoff end);
    void close_last(std::istream& is, std::streamoff end);
    // A list item, paragraph or table cell ends an open one of its kind
    // within the same list, table or block.
    void close_open_sibling(std::istream& is, const std::string& name, std::streamoff end);
    QJsonObject item_object(int item, int depth) const;

    std::vector<Item> items_;
    std::vector<Open> open_;
    // The bytes of property texts that may still be read.
    std::streamoff text_budget_ = 0;
};
