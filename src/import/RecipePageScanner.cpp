#include "RecipePageScanner.h"

#include "RecordText.h"

#include <QJsonArray>
#include <QMap>
#include <QRegularExpression>

#include <algorithm>
#include <cctype>

namespace {

// Deeper than this, elements are taken as empty and items are not followed:
// no page nests that far, and it keeps a hostile page's cost in bounds.
constexpr std::size_t deepest_element = 4096;
constexpr int deepest_item = 32;

bool is_space(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

std::string lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

bool ends_with(const std::string& text, const char* tail)
{
    const std::string end(tail);
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

using Attributes = std::vector<std::pair<std::string, std::string>>;

// The attributes of a tag text such as '<div class="x" itemscope', names in
// lower case; an attribute without a value has an empty one.
Attributes parse_attributes(const std::string& text)
{
    Attributes attributes;
    const std::size_t n = text.size();
    std::size_t i = 1;
    while (i < n && !is_space(text[i]))
        ++i;
    while (i < n) {
        if (is_space(text[i]) || text[i] == '/') {
            ++i;
            continue;
        }
        const std::size_t name_start = i;
        while (i < n && !is_space(text[i]) && text[i] != '=' && text[i] != '/')
            ++i;
        std::string name = lower(text.substr(name_start, i - name_start));
        while (i < n && is_space(text[i]))
            ++i;
        std::string value;
        if (i < n && text[i] == '=') {
            ++i;
            while (i < n && is_space(text[i]))
                ++i;
            if (i < n && (text[i] == '"' || text[i] == '\'')) {
                const std::size_t close = text.find(text[i], i + 1);
                const std::size_t end = close == std::string::npos ? n : close;
                value = text.substr(i + 1, end - i - 1);
                i = end + 1;
            } else {
                const std::size_t value_start = i;
                while (i < n && !is_space(text[i]))
                    ++i;
                value = text.substr(value_start, i - value_start);
            }
        }
        if (!name.empty())
            attributes.emplace_back(std::move(name), std::move(value));
    }
    return attributes;
}

const std::string* attribute(const Attributes& attributes, const char* name)
{
    for (const auto& [key, value] : attributes)
        if (key == name)
            return &value;
    return nullptr;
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

// Where an element keeps its property value when not in its text: any
// element's "content", else the attribute its kind uses.
const std::string* value_attribute(const std::string& element, const Attributes& attributes)
{
    if (const std::string* content = attribute(attributes, "content"))
        return content;
    static const std::pair<const char*, const char*> kinds[] = {
        {"a", "href"},     {"area", "href"},  {"link", "href"},   {"audio", "src"},  {"embed", "src"},
        {"iframe", "src"}, {"img", "src"},    {"source", "src"},  {"track", "src"},  {"video", "src"},
        {"object", "data"}, {"data", "value"}, {"meter", "value"}, {"time", "datetime"},
    };
    for (const auto& [kind, name] : kinds)
        if (element == kind)
            return attribute(attributes, name);
    return nullptr;
}

// "https://schema.org/Recipe" gives "Recipe"; only the first of several
// types counts.
QString item_type(const std::string* itemtype)
{
    if (!itemtype)
        return QString();
    const QString first = QString::fromStdString(*itemtype).simplified().section(QLatin1Char(' '), 0, 0);
    return first.section(QRegularExpression(QStringLiteral("[/#]")), -1);
}

QStringList property_names(const std::string& itemprop)
{
    return QString::fromStdString(itemprop).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

}  // namespace

RecipePageData RecipePageScanner::scan(std::istream& is)
{
    items_.clear();
    open_.clear();
    data_ = RecipePageData();
    htmlTag tag;
    while (stream_ok(is)) {
        if (!read_next_tag(is, tag))
            continue;
        const std::string& name = tag.name.str();
        if (name.compare(0, 3, "!--") == 0) {
            std::streamoff end;
            if (!ends_with(tag.text.str(), "--"))
                find_text(is, "-->", end);
        } else if (name[0] == '/') {
            close_element(is, lower(name.substr(1)), tag.position);
        } else if (name[0] != '!' && name[0] != '?') {
            open_element(is, tag);
        }
    }
    // The end of the page closes every element still open.
    is.clear();
    is.seekg(0, std::ios::end);
    const std::streamoff end = is.tellg();
    while (!open_.empty())
        close_last(is, end);
    for (std::size_t i = 0; i < items_.size(); ++i)
        if (items_[i].type == QLatin1String("Recipe"))
            data_.microdata.push_back(item_object(static_cast<int>(i), 0));
    return std::move(data_);
}

void RecipePageScanner::open_element(std::istream& is, const htmlTag& tag)
{
    std::string name = lower(tag.name.str());
    if (!name.empty() && name.back() == '/')
        name.pop_back();
    const Attributes attributes = parse_attributes(tag.text.str());
    const std::streamoff content_start = is.tellg();
    if (name == "script" || name == "style") {
        const std::string* type = attribute(attributes, "type");
        read_script(is, name, type ? lower(*type) : std::string(), content_start);
        return;
    }
    close_open_sibling(is, name, tag.position);
    const int scope = open_.empty() ? -1 : open_.back().scope;
    const std::string* itemprop = attribute(attributes, "itemprop");
    const bool is_property = itemprop && scope >= 0 && items_[static_cast<std::size_t>(scope)].in_recipe;

    int new_item = -1;
    if (attribute(attributes, "itemscope")) {
        const QString type = item_type(attribute(attributes, "itemtype"));
        new_item = static_cast<int>(items_.size());
        items_.push_back(Item{type, type == QLatin1String("Recipe") || is_property, {}});
    }
    std::vector<std::size_t> text_properties;
    if (is_property) {
        std::vector<Property>& properties = items_[static_cast<std::size_t>(scope)].properties;
        const std::string* value = new_item < 0 ? value_attribute(name, attributes) : nullptr;
        for (const QString& property : property_names(*itemprop)) {
            if (new_item < 0 && !value)
                text_properties.push_back(properties.size());
            properties.push_back(Property{property, value ? display_text(zstring(*value)) : QString(), new_item});
        }
    }
    if (is_void_element(name) || ends_with(tag.text.str(), "/") || open_.size() >= deepest_element)
        return;
    open_.push_back(Open{name, new_item >= 0 ? new_item : scope, scope, std::move(text_properties), content_start});
}

void RecipePageScanner::close_element(std::istream& is, const std::string& name, std::streamoff end)
{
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
    const Open element = std::move(open_.back());
    open_.pop_back();
    if (element.text_properties.empty())
        return;
    const std::streamoff resume = is.tellg();
    zstring html;
    read_span(is, html, element.content_start, end);
    is.clear();
    is.seekg(resume);
    const QString text = display_text(html);
    for (const std::size_t index : element.text_properties)
        items_[static_cast<std::size_t>(element.owner)].properties[index].value = text;
}

void RecipePageScanner::read_script(std::istream& is, const std::string& name, const std::string& type,
                                    std::streamoff content_start)
{
    // Its text is no markup: nothing in it opens or closes an element.
    std::streamoff close;
    if (!find_text(is, zstring(("</" + name).c_str()), close))
        return;
    if (name != "script" || type.find("ld+json") == std::string::npos)
        return;
    const std::streamoff resume = is.tellg();
    zstring text;
    read_span(is, text, content_start, close);
    data_.json_ld.push_back(text.str());
    is.seekg(resume);
}

QJsonObject RecipePageScanner::item_object(int item, int depth) const
{
    const Item& source = items_[static_cast<std::size_t>(item)];
    QMap<QString, QJsonArray> values;
    for (const Property& property : source.properties) {
        if (property.item < 0)
            values[property.name].append(property.value);
        else if (depth < deepest_item)
            values[property.name].append(item_object(property.item, depth + 1));
    }
    QJsonObject object;
    object.insert(QLatin1String("@type"), source.type);
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        object.insert(it.key(), it.value().size() == 1 ? it.value().first() : QJsonValue(it.value()));
    return object;
}
