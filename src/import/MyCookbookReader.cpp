/*
 * Finds the archive entries whose XML root is "cookbook" and streams their "recipe" elements
 * through one XmlRecipeStream, entry after entry. next_recipe asks the open entry's stream for
 * recipes until it runs dry. finish_entry then keeps the first stream problem and closes the
 * device, and the loop moves on, passing over entries whose 512-byte head names another root.
 * read_recipe maps each recipe's child elements onto the builder's Recipe. open resets the entry
 * flag and the kept damage so nothing carries over from a previous file.
 */
#include "MyCookbookReader.h"

#include "XmlFileSource.h"

#include <QStringList>

namespace {

// How much of an entry's start is handed to is_cookbook to find its root element.
constexpr qint64 head_size = 512;

// The "li" items of a list, or the lines of its text when it has none.
QStringList list_items(QXmlStreamReader& xml)
{
    QStringList items;
    QString text;
    // Text directly under the list is gathered into one string, while each "li" child gives one
    // item. Any other child element is skipped whole, and the list's own end tag stops the loop.
    // For example, <source>A<b>x</b>B</source> yields {"AB"}.
    while (!xml.atEnd()) {
        const QXmlStreamReader::TokenType token = xml.readNext();
        if (token == QXmlStreamReader::Characters)
            text += xml.text();
        else if (token == QXmlStreamReader::StartElement && has_name(xml.name(), "li"))
            items << element_text(xml);
        else if (token == QXmlStreamReader::StartElement)
            xml.skipCurrentElement();
        else if (token == QXmlStreamReader::EndElement)
            break;
    }
    // With no "li" items the gathered text comes back as the single item, so the list always holds
    // at least one string, possibly empty.
    return items.isEmpty() ? QStringList{text} : items;
}

void read_recipe(QXmlStreamReader& xml, RecipeBuilder& builder)
{
    Recipe& recipe = builder.recipe();
    zstring source, address;
    // True marks the child as consumed here; false reports it as unhandled.
    read_children(xml, [&](QStringView name) {
        // The url is held back rather than stored, to be combined with the source once all
        // children are read.
        if (read_text_field(xml, name,
                            {{"title", &recipe.title},
                             {"preptime", &recipe.prep_time},
                             {"cooktime", &recipe.cook_time},
                             {"totaltime", &recipe.total_time},
                             {"lang", &recipe.language},
                             {"url", &address}}))
            return true;
        if (has_name(name, "quantity")) {
            set_yield(recipe, one_line(element_text(xml)));
        } else if (has_name(name, "category")) {
            add_to_list(recipe.categories, one_line(element_text(xml)));
        } else if (has_name(name, "description")) {
            recipe.description = line_block(element_text(xml));
        } else if (has_name(name, "source")) {
            // Several source items are joined with spaces onto one line.
            source = one_line(list_items(xml).join(QLatin1Char(' ')));
        } else if (has_name(name, "ingredient")) {
            for (const QString& item : list_items(xml))
                for (const zstring& line : text_lines(item))
                    builder.add_ingredient_line(line);
        } else if (has_name(name, "recipetext")) {
            // The steps of all items are split into lines, and each line becomes one paragraph.
            const std::vector<zstring> steps = text_lines(list_items(xml).join(QLatin1Char('\n')));
            // The section is opened only when there is at least one step, so an empty recipetext
            // adds nothing.
            if (!steps.empty())
                builder.add_section(zstring(), true);
            for (const zstring& step : steps)
                builder.add_paragraph(step);
        } else if (has_name(name, "comments")) {
            builder.add_notes("Notes", list_items(xml).join(QLatin1Char('\n')));
        } else {
            return false;
        }
        return true;
    });
    // Done after the loop because "url" and "source" may come in either order.
    recipe.source = source_line(source, address);
}

const XmlRecipeFormat format = {"cookbook", "recipe", read_recipe};

bool is_cookbook(const QByteArray& head)
{
    return xml_root_name(head) == QLatin1String(format.root_element);
}

}  // namespace

MyCookbookReader::MyCookbookReader()
    : stream_(format)
{
}

bool MyCookbookReader::sniff(const std::vector<QByteArray>& entry_heads)
{
    for (const QByteArray& head : entry_heads) {
        // One matching entry head is enough.
        if (is_cookbook(head))
            return true;
    }
    return false;
}

bool MyCookbookReader::open(const File& input, zstring& message)
{
    // Cleared so that a stream left open or damage kept from a previous file does not leak into
    // this one.
    in_entry_ = false;
    damage_.clear();
    return ArchiveRecipeReader::open(input, message);
}

bool MyCookbookReader::next_recipe(Recipe& recipe)
{
    for (;;) {
        // The open entry keeps yielding recipes. Once its stream ends, the entry is closed before
        // the next one is tried.
        if (in_entry_ && stream_.next(recipe))
            return true;
        if (in_entry_)
            finish_entry();
        if (!entries_.next())
            return false;
        // Entries of another kind are passed over without opening a device.
        if (!is_cookbook(entries_.head(head_size)))
            continue;
        QIODevice* device = entries_.open_device();
        // An entry whose device cannot be opened is passed over, with in_entry_ left false.
        if (device) {
            stream_.start(*device, entries_.device_limit());
            in_entry_ = true;
        }
    }
}

void MyCookbookReader::finish_entry()
{
    in_entry_ = false;
    // Only the first stream problem across all entries is kept.
    if (damage_.empty())
        damage_ = stream_.problem();
    entries_.close_device();
}

zstring MyCookbookReader::problem() const
{
    return joined_problems(entries_.problem(), damage_);
}
