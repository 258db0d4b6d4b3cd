/*
 * Finds recipes in an HTML page by reading its tags once, looking for schema.org microdata
 * (itemscope, itemprop) and hRecipe class names. open_element and close_last keep a stack of the
 * open elements, each knowing the item it lies in; begin_item appends items to items_, and
 * properties are added to their owner item as they are met. A property whose value is the
 * element's own text is filled only when that element closes, by reading its span back from the
 * stream, so the stream must allow seeking. scan then turns each Recipe item, with the items
 * nested in it, into a JSON object through item_object.
 */
#include "RecipePageScanner.h"

#include "RecordText.h"

#include <QJsonArray>
#include <QMap>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <array>
#include <cctype>
#include <optional>
#include <string_view>

namespace {

// Deeper than this, elements are taken as empty and items are not begun: no
// page nests that far, and it keeps a hostile page's cost in bounds.
constexpr std::size_t deepest_element = 4096;
// Items nested this deep are refused, and item_object stops descending at the same depth.
constexpr int deepest_item = 32;
// The most names taken from one itemprop or class list; later names are dropped.
constexpr int most_properties = 8;
// The texts of property values may take this much besides the page's size.
constexpr std::streamoff text_allowance = 4 << 20;
// The scope of what stands inside an item that was not begun, too deep:
// nothing there is an item or a property.
constexpr int refused = -2;

// The white space of HTML; other bytes, including vertical tab, belong to names.
bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string lower(std::string text)
{
    // The cast to unsigned char keeps bytes above 0x7F from reaching tolower as negative values.
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool ends_with(const std::string& text, const char* tail)
{
    const std::string end(tail);
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

bool same_name(std::string_view a, std::string_view lower_b)
{
    // Only a is folded to lower case, so lower_b must already be lower case.
    return a.size() == lower_b.size() && std::equal(a.begin(), a.end(), lower_b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == y;
           });
}

template <std::size_t N>
bool is_one_of(const std::string& name, const char* const (&names)[N])
{
    return std::any_of(std::begin(names), std::end(names), [&name](const char* n) { return name == n; });
}

bool is_void_element(const std::string& name)
{
    static const char* const names[] = {"area", "base", "br", "col", "embed", "hr", "img",
                                        "input", "link", "meta", "param", "source", "track", "wbr"};
    return is_one_of(name, names);
}

// "https://schema.org/Recipe" gives "Recipe"; only the first of several
// types counts.
QString item_type(const std::string* itemtype)
{
    // A missing itemtype gives an empty type.
    if (!itemtype)
        return QString();
    const QString first = QString::fromStdString(*itemtype).simplified().section(QLatin1Char(' '), 0, 0);
    // Only the first of several space-separated types is kept, and only what follows its last '/'
    // or '#'.
    return first.section(QRegularExpression(QStringLiteral("[/#]")), -1);
}

// The names in a space-separated list, each once, at most most_properties.
QStringList names_in(const std::string& list)
{
    QStringList names;
    // "a b a" gives "a", "b"; empty parts from repeated spaces are skipped.
    for (const QString& name : QString::fromStdString(list).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (names.size() == most_properties)
            break;
        if (!names.contains(name))
            names.append(name);
    }
    return names;
}

// The hRecipe class names, and the names the recipe reader knows them by.
const std::pair<const char*, const char*> microformat_properties[] = {
    {"fn", "name"},
    {"ingredient", "ingredient"},
    {"instructions", "instructions"},
    {"yield", "yield"},
    {"summary", "summary"},
    {"duration", "duration"},
    {"author", "author"},
    {"category", "category"},
};

QStringList microformat_names(const QStringList& classes)
{
    // The names come out in the table's order, not the order of the classes.
    QStringList names;
    for (const auto& [class_name, property] : microformat_properties)
        if (classes.contains(QLatin1String(class_name)))
            names.append(QLatin1String(property));
    return names;
}

// Page source line ends are spaces; line breaks come from the markup.
void spaces_for_line_ends(zstring& html)
{
    std::string text = html.str();
    // Tabs also become spaces, so display_text sees line breaks only where the markup puts them.
    std::replace_if(text.begin(), text.end(), [](char c) { return c == '\n' || c == '\r' || c == '\t'; }, ' ');
    html = zstring(std::move(text));
}

}  // namespace

// The attributes the scanner reads; of two with one name the first counts,
// as in HTML, and every other attribute is passed over.
struct RecipePageScanner::Attributes {
    // count is the number of names and sizes both values and attribute_names.
    enum Name { itemprop, itemscope, itemtype, content, href, src, data, value, datetime, class_, title, count };

    // An attribute given without a value still yields an empty string, not null, which is how
    // begin_item tells that itemscope is present.
    const std::string* get(Name name) const { return values[name] ? &*values[name] : nullptr; }

    std::array<std::optional<std::string>, count> values;
};

namespace {

using Attributes = RecipePageScanner::Attributes;

// In the order of the enum, so the index of a name is its Name.
constexpr std::string_view attribute_names[Attributes::count] = {
    "itemprop", "itemscope", "itemtype", "content", "href", "src", "data", "value", "datetime", "class", "title",
};

// The attributes of a tag text such as '<div class="x" itemscope'; an
// attribute without a value has an empty one.
Attributes parse_attributes(const std::string& text)
{
    Attributes attributes;
    const std::size_t n = text.size();
    // Index 1 skips the '<'; the tag name runs up to the first white space.
    std::size_t i = 1;
    while (i < n && !is_space(text[i]))
        ++i;
    while (i < n) {
        if (is_space(text[i]) || text[i] == '/') {
            ++i;
            continue;
        }
        const std::size_t name_start = i;
        // A name ends at white space, '=' or '/'; an empty name before '=' is matched by nothing
        // and skipped.
        while (i < n && !is_space(text[i]) && text[i] != '=' && text[i] != '/')
            ++i;
        const std::string_view name(text.data() + name_start, i - name_start);
        while (i < n && is_space(text[i]))
            ++i;
        std::size_t value_start = i;
        std::size_t value_end = i;
        if (i < n && text[i] == '=') {
            ++i;
            while (i < n && is_space(text[i]))
                ++i;
            if (i < n && (text[i] == '"' || text[i] == '\'')) {
                const std::size_t close = text.find(text[i], i + 1);
                value_start = i + 1;
                // A quote that never closes takes the value to the end of the tag text.
                value_end = close == std::string::npos ? n : close;
                i = value_end + 1;
            } else {
                value_start = i;
                // An unquoted value runs up to the next white space.
                while (i < n && !is_space(text[i]))
                    ++i;
                value_end = i;
            }
        }
        for (int known = 0; known < Attributes::count; ++known) {
            // Only the first of two attributes with one name is kept; unknown names match no entry
            // and are dropped.
            if (!attributes.values[known] && same_name(name, attribute_names[known])) {
                attributes.values[known].emplace(text, value_start, value_end - value_start);
                break;
            }
        }
    }
    return attributes;
}

// Where an element keeps its property value when not in its text: any
// element's "content", else the attribute its kind uses.
const std::string* value_attribute(const std::string& element, const Attributes& attributes)
{
    // A content attribute wins on any element, before the element's own kind is looked at.
    if (const std::string* content = attributes.get(Attributes::content))
        return content;
    static const std::pair<const char*, Attributes::Name> kinds[] = {
        {"a", Attributes::href},      {"area", Attributes::href},  {"link", Attributes::href},
        {"audio", Attributes::src},   {"embed", Attributes::src},  {"iframe", Attributes::src},
        {"img", Attributes::src},     {"source", Attributes::src}, {"track", Attributes::src},
        {"video", Attributes::src},   {"object", Attributes::data}, {"data", Attributes::value},
        {"meter", Attributes::value}, {"time", Attributes::datetime},
    };
    // Element kinds not in the table return null, so their value is their text.
    for (const auto& [kind, name] : kinds)
        if (element == kind)
            return attributes.get(name);
    return nullptr;
}

}  // namespace

std::vector<QJsonObject> RecipePageScanner::scan(std::istream& is)
{
    items_.clear();
    open_.clear();
    const std::streamoff start = is.tellg();
    is.seekg(0, std::ios::end);
    // The text budget is the bytes left in the stream plus text_allowance, so reading property
    // texts back costs at most that much.
    text_budget_ = (is.tellg() - start) + text_allowance;
    is.seekg(start);
    htmlTag tag;
    while (stream_ok(is)) {
        if (!read_next_tag(is, tag))
            continue;
        const std::string& name = tag.name.str();
        if (name.compare(0, 3, "!--") == 0) {
            std::streamoff end;
            // A comment whose tag text already ends in "--" has been read in full; otherwise the
            // reading skips ahead to "-->".
            if (!ends_with(tag.text.str(), "--"))
                find_text(is, "-->", end);
        } else if (name[0] == '/') {
            // The name is lowered so that it matches the names kept on the stack.
            close_element(is, lower(name.substr(1)), tag.position);
        } else if (name[0] != '!' && name[0] != '?') {
            open_element(is, tag);
        }
    }
    // The end of the page closes every element still open.
    is.clear();
    is.seekg(0, std::ios::end);
    const std::streamoff end = is.tellg();
    // Closing what is still open fills the text properties of elements the page never closed,
    // using the page's end as their end.
    while (!open_.empty())
        close_last(is, end);
    std::vector<QJsonObject> recipes;
    // Each item typed Recipe is returned, nested ones included, as well as those at the top.
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].type == QLatin1String("Recipe"))
            recipes.push_back(item_object(static_cast<int>(i), 0));
    items_.clear();
    return recipes;
}

void RecipePageScanner::open_element(std::istream& is, const htmlTag& tag)
{
    std::string name = lower(tag.name.str());
    // A self-closing "br/" read as one name loses its slash.
    if (!name.empty() && name.back() == '/')
        name.pop_back();
    const Attributes attributes = parse_attributes(tag.text.str());
    const std::streamoff content_start = is.tellg();
    if (name == "script" || name == "style") {
        // Its text is no markup: nothing in it opens or closes an element.
        std::streamoff close;
        // Skips to the closing tag, so script and style never reach the stack and none of their
        // properties are recorded.
        find_text(is, zstring(("</" + name).c_str()), close);
        return;
    }
    // Must run before scope is read, so a new "li" sees the scope outside the "li" it closes.
    close_open_sibling(is, name, tag.position);
    const int scope = open_.empty() ? -1 : open_.back().scope;
    QStringList properties;
    if (scope >= 0) {
        const Item& owner = items_[static_cast<std::size_t>(scope)];
        const std::string* itemprop = attributes.get(Attributes::itemprop);
        // itemprop names count only inside a Recipe item or an item that is itself a property, and
        // class names only inside a microformat item.
        if (itemprop && owner.in_recipe)
            properties = names_in(*itemprop);
        const std::string* classes = attributes.get(Attributes::class_);
        if (classes && owner.microformat)
            properties += microformat_names(names_in(lower(*classes)));
    }
    // Inside a refused item nothing new begins; otherwise begin_item gives the new item's index,
    // or scope unchanged when none begins.
    const int inner_scope = scope == refused ? refused : begin_item(attributes, scope, !properties.isEmpty());
    const int new_item = inner_scope >= 0 && inner_scope != scope ? inner_scope : -1;
    std::vector<std::size_t> text_properties;
    if (!properties.isEmpty()) {
        Item& owner = items_[static_cast<std::size_t>(scope)];
        const std::string* value = nullptr;
        // A microdata property that begins no item takes its value from an attribute when its
        // element has one; in a microformat only an abbr's title does.
        if (new_item < 0 && !owner.microformat)
            value = value_attribute(name, attributes);
        else if (new_item < 0 && name == "abbr")
            value = attributes.get(Attributes::title);
        for (const QString& property : properties) {
            // Properties with no attribute value wait for their text, by index, until the element
            // closes.
            if (new_item < 0 && !value)
                text_properties.push_back(owner.properties.size());
            // A property that begins an item keeps that item's index and no value of its own.
            owner.properties.push_back(Property{property, value ? display_text(zstring(*value)) : QString(), new_item});
        }
    }
    // These are never pushed, so a text property of a void, self-closed or too deep element stays
    // empty.
    if (is_void_element(name) || ends_with(tag.text.str(), "/") || open_.size() >= deepest_element)
        return;
    open_.push_back(Open{name, inner_scope, scope, std::move(text_properties), content_start});
}

int RecipePageScanner::begin_item(const Attributes& attributes, int scope, bool is_property)
{
    QString type;
    bool microformat = false;
    // itemscope wins over class; a class list begins a microformat item only for "hrecipe", or for
    // "vcard" inside another microformat item.
    if (attributes.get(Attributes::itemscope)) {
        type = item_type(attributes.get(Attributes::itemtype));
    } else if (const std::string* classes = attributes.get(Attributes::class_)) {
        const QStringList names = names_in(lower(*classes));
        microformat = true;
        if (names.contains(QLatin1String("hrecipe")))
            type = QStringLiteral("Recipe");
        else if (names.contains(QLatin1String("vcard")) && scope >= 0 && items_[static_cast<std::size_t>(scope)].microformat)
            type = QStringLiteral("Person");
        else
            return scope;
    } else {
        return scope;
    }
    const int depth = scope < 0 ? 0 : items_[static_cast<std::size_t>(scope)].depth + 1;
    // Too deep returns refused, so nothing inside the element becomes an item or property.
    if (depth >= deepest_item)
        return refused;
    // Only Recipe items and items that are properties of another item read itemprop names inside
    // them.
    items_.push_back(Item{type, type == QLatin1String("Recipe") || is_property, microformat, depth, {}});
    return static_cast<int>(items_.size()) - 1;
}

void RecipePageScanner::close_element(std::istream& is, const std::string& name, std::streamoff end)
{
    // The nearest open element of that name is closed with all opened after it; a closing tag with
    // no match is ignored.
    for (std::size_t i = open_.size(); i-- > 0;) {
        if (open_[i].name == name) {
            while (open_.size() > i)
                close_last(is, end);
            return;
        }
    }
}

void RecipePageScanner::close_open_sibling(std::istream& is, const std::string& name, std::streamoff end)
{
    static const char* const ends_sibling[] = {"li", "dt", "dd", "p", "tr", "td", "th", "option"};
    static const char* const containers[] = {"ul", "ol", "dl", "table", "tbody", "thead", "select", "div", "body"};
    // In "<li>a<li>b" the first li closes when the second opens, unless a container such as ul
    // lies between them on the stack.
    if (!is_one_of(name, ends_sibling))
        return;
    for (std::size_t i = open_.size(); i-- > 0;) {
        if (open_[i].name == name) {
            while (open_.size() > i)
                close_last(is, end);
            return;
        }
        if (is_one_of(open_[i].name, containers))
            return;
    }
}

void RecipePageScanner::close_last(std::istream& is, std::streamoff end)
{
    // An element without text properties is popped with no reading at all.
    const Open element = std::move(open_.back());
    open_.pop_back();
    if (element.text_properties.empty())
        return;
    // Nested elements each hold the text of those inside them: past the
    // budget, texts are cut.
    const std::streamoff to = std::min(end, element.content_start + text_budget_);
    text_budget_ -= std::max<std::streamoff>(0, to - element.content_start);
    // The read jumps back in the stream, so the position is saved and restored, and the stream
    // state cleared, for the scan to go on from where it was.
    const std::streamoff resume = is.tellg();
    zstring html;
    read_span(is, html, element.content_start, to);
    is.clear();
    is.seekg(resume);
    spaces_for_line_ends(html);
    const QString text = display_text(html);
    // Each waiting property of the element gets the same text.
    for (const std::size_t index : element.text_properties)
        items_[static_cast<std::size_t>(element.owner)].properties[index].value = text;
}

QJsonObject RecipePageScanner::item_object(int item, int depth) const
{
    const Item& source = items_[static_cast<std::size_t>(item)];
    QMap<QString, QJsonArray> values;
    QSet<QString> texts_seen;  // "name\n" and the text
    for (const Property& property : source.properties) {
        if (property.item >= 0) {
            // Below deepest_item the nested item is added as an object; deeper ones are dropped.
            if (depth < deepest_item)
                values[property.name].append(item_object(property.item, depth + 1));
            continue;
        }
        // The same name with the same text is kept once, so text repeated in a page appears only
        // once.
        const QString seen = property.name + QLatin1Char('\n') + property.value.toString();
        if (texts_seen.contains(seen))
            continue;
        texts_seen.insert(seen);
        values[property.name].append(property.value);
    }
    QJsonObject object;
    object.insert(QLatin1String("@type"), source.type);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        object.insert(it.key(), it.value().size() == 1 ? it.value().first() : QJsonValue(it.value()));
    return object;
}
