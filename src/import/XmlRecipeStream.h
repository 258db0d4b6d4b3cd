// The recipes of one XML document, read as they come with Qt's stream
// reader, so that a document of any size costs one recipe of memory.
//
// Each format names the element that holds one recipe and the function that
// reads it; recipe elements are found at any depth. A document that
// declares entities of its own is not read at all: their expansion is the
// classic way to make a small file unpack into gigabytes. External entities
// are never fetched (Qt's reader does not). A damaged document gives the
// recipes before the damage, the recipe it cuts keeping what it holds.
#pragma once

#include "RecipeBuilder.h"
#include "XmlTextDevice.h"

#include <QStringView>
#include <QXmlStreamReader>

#include <initializer_list>
#include <memory>

struct XmlRecipeFormat {
    const char* root_element;
    const char* recipe_element;
    // Reads the recipe whose start tag the reader stands on, up to its end
    // tag (or to the document's damage).
    void (*read_recipe)(QXmlStreamReader& xml, RecipeBuilder& recipe);
};

class XmlRecipeStream {
public:
    explicit XmlRecipeStream(const XmlRecipeFormat& format) : format_(format) {}

    // Starts on the document of the source, reading at most `limit` bytes of
    // it; the source must outlive the reading.
    void start(QIODevice& source, qint64 limit);
    // The next recipe of the document; false at its end, or at its damage.
    bool next(Recipe& recipe);
    // Why the document was not read to its end; empty when it was.
    zstring problem() const;
    // Whether the source held more than the limit.
    bool over_limit() const { return device_ && device_->over_limit(); }

private:
    XmlRecipeFormat format_;
    std::unique_ptr<XmlTextDevice> device_;
    QXmlStreamReader xml_;
    RecipeBuilder builder_;
    bool declares_entities_ = false;
};

inline bool has_name(QStringView name, const char* wanted)
{
    return name == QLatin1String(wanted);
}

// The text of the element the reader stands on, its children's included;
// the reader then stands on its end tag.
QString element_text(QXmlStreamReader& xml);
// The named attribute of the element the reader stands on, as one line.
zstring attribute_line(const QXmlStreamReader& xml, const char* name);

// A child element whose text is one field of a recipe.
struct TextField {
    const char* element;
    zstring* field;
};
// When the child the reader stands on is one of the fields, reads its text
// as one line into that field; false when it is none of them.
bool read_text_field(QXmlStreamReader& xml, QStringView name, std::initializer_list<TextField> fields);

// Reads the children of the element the reader stands on, up to its end
// tag: `read` is given each child's name and reads the child whole,
// returning true, or returns false to have it passed over. The name is
// gone once the child is read.
template <typename Read>
void read_children(QXmlStreamReader& xml, Read read)
{
    while (xml.readNextStartElement()) {
        if (!read(xml.name()))
            xml.skipCurrentElement();
    }
}

// Reads each child element of that name through `read` (which reads it
// whole), passing over the other children.
template <typename Read>
void read_each(QXmlStreamReader& xml, const char* name, Read read)
{
    read_children(xml, [&](QStringView child) {
        if (!has_name(child, name))
            return false;
        read();
        return true;
    });
}
