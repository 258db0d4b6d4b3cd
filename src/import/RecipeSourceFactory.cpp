#include "RecipeSourceFactory.h"

#include "GourmetReader.h"
#include "KrecipesReader.h"
#include "MasterCookTextReader.h"
#include "MasterCookXmlReader.h"
#include "MealMasterReader.h"
#include "MyCookbookReader.h"
#include "PaprikaReader.h"
#include "ReadAheadReader.h"
#include "RecipeFolderSource.h"
#include "SchemaJsonReader.h"
#include "SchemaPageReader.h"
#include "TovinSource.h"
#include "XmlFileSource.h"
#include "ZipEntries.h"

#include <QFile>
#include <QFileInfo>

#include <string_view>

namespace {

// How much of the start of a file the checks look at.
constexpr qint64 head_size = 1 << 16;

template <class Reader>
std::unique_ptr<RecipeSource> make()
{
    return std::make_unique<Reader>();
}

// For a reader whose files may be large: reading and building records share
// the work on two cores.
template <class Reader>
std::unique_ptr<RecipeSource> make_read_ahead()
{
    return std::make_unique<ReadAheadReader>(std::make_unique<Reader>());
}

bool is_text(const SourceProbe& probe)
{
    return !probe.begins_as_markup();
}

// A web page: markup at its start, or not far in.
bool is_markup(const SourceProbe& probe)
{
    return probe.head().contains('<');
}

bool any_file(const SourceProbe&)
{
    return true;
}

// Exports tell themselves apart by their content, or by the content of the
// first entries of their archive.
template <class Reader>
bool holds_file(const SourceProbe& probe)
{
    return !probe.is_archive() && Reader::sniff(probe.head());
}

// An XML export: its first element names the format.
template <class Reader>
bool holds_xml(const SourceProbe& probe)
{
    return !probe.is_archive() && Reader::has_root(probe.xml_root_name());
}

template <class Reader>
bool holds_archive(const SourceProbe& probe)
{
    return probe.is_archive() && Reader::sniff(probe.entry_heads());
}

bool holds_json(const SourceProbe& probe)
{
    return holds_file<SchemaJsonReader>(probe) ||
           (probe.is_archive() && SchemaJsonReader::sniff_archive(probe.entry_heads()));
}

// Tried in this order: a format with a sure sign of its own before those
// that only guess.
const std::vector<RecipeFormat> formats = {
    {"paprika", "Paprika export", holds_archive<PaprikaReader>, make<PaprikaReader>},
    {"mycookbook", "My Cookbook archive", holds_archive<MyCookbookReader>, make<MyCookbookReader>},
    {"json", "schema.org Recipe JSON", holds_json, make<SchemaJsonReader>},
    {"mastercook-xml", "MasterCook XML", holds_xml<MasterCookXmlReader>, make<MasterCookXmlReader>},
    {"gourmet", "Gourmet XML", holds_xml<GourmetReader>, make<GourmetReader>},
    {"krecipes", "Krecipes", holds_xml<KrecipesReader>, make<KrecipesReader>},
    {"mastercook", "MasterCook text export", holds_file<MasterCookTextReader>, make<MasterCookTextReader>},
    {"mealmaster", "MealMaster", is_text, make_read_ahead<MealMasterReader>},
    {"schema", "web page with JSON-LD, microdata or hRecipe", is_markup, make<SchemaPageReader>},
    {"html", "page of bold titles", any_file, make<TovinSource>},
};

// Reads the input in the first of its formats whose reader finds a recipe;
// from then on it is that reader.
class FirstFoundSource : public RecipeSource {
public:
    explicit FirstFoundSource(std::vector<const RecipeFormat*> formats)
        : formats_(std::move(formats))
    {
    }

    bool open(const File& input, zstring& message) override
    {
        input_ = input;
        next_format_ = 0;
        found_ = false;
        return open_next(message);
    }

    bool next(NameTaggedRecord& record) override
    {
        for (;;) {
            if (reader_->next(record)) {
                found_ = true;
                return true;
            }
            zstring message;
            if (found_ || !open_next(message))
                return false;
        }
    }

    std::int64_t bytes_read() override { return reader_->bytes_read(); }
    std::int64_t total_bytes() const override { return reader_->total_bytes(); }
    zstring problem() const override { return reader_->problem(); }

private:
    // False when every format has been tried, or when the input cannot be
    // opened; the last reader stays, ended.
    bool open_next(zstring& message)
    {
        if (next_format_ >= formats_.size())
            return false;
        std::unique_ptr<RecipeSource> reader = formats_[next_format_++]->make();
        if (!reader->open(input_, message))
            return false;
        reader_ = std::move(reader);
        return true;
    }

    std::vector<const RecipeFormat*> formats_;
    std::size_t next_format_ = 0;
    File input_;
    std::unique_ptr<RecipeSource> reader_;
    bool found_ = false;
};

}  // namespace

SourceProbe::SourceProbe(const zstring& path) : path_(path)
{
    QFile file(QString::fromStdString(path.str()));
    if (file.open(QIODevice::ReadOnly))
        head_ = file.read(head_size);
}

bool SourceProbe::begins_as_markup() const
{
    std::string_view text(head_.constData(), static_cast<std::size_t>(head_.size()));
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    const std::size_t first = text.find_first_not_of(" \t\r\n\f\v");
    return first != std::string_view::npos && text[first] == '<';
}

bool SourceProbe::is_archive() const
{
    return is_zip(head_);
}

const std::vector<QByteArray>& SourceProbe::entry_heads() const
{
    if (!entry_heads_)
        entry_heads_ = zip_entry_heads(path_);
    return *entry_heads_;
}

const QString& SourceProbe::xml_root_name() const
{
    if (!xml_root_name_)
        xml_root_name_ = ::xml_root_name(head_);
    return *xml_root_name_;
}

const std::vector<RecipeFormat>& recipe_formats()
{
    return formats;
}

const RecipeFormat* recipe_format_named(const std::string& name)
{
    for (const RecipeFormat& format : formats)
        if (name == format.name)
            return &format;
    return nullptr;
}

std::string recipe_format_names()
{
    std::string names;
    for (std::size_t i = 0; i < formats.size(); ++i) {
        if (i > 0)
            names += i + 1 == formats.size() ? " or " : ", ";
        names += formats[i].name;
    }
    return names;
}

std::vector<const RecipeFormat*> detect_recipe_formats(const zstring& path)
{
    SourceProbe probe(path);
    std::vector<const RecipeFormat*> found;
    for (const RecipeFormat& format : formats)
        if (format.check(probe))
            found.push_back(&format);
    return found;
}

std::unique_ptr<RecipeSource> open_recipe_source(const File& input, const RecipeFormat* format, zstring& message)
{
    std::unique_ptr<RecipeSource> source;
    if (!input.name().empty() && QFileInfo(QString::fromStdString(input.name().str())).isDir())
        source = std::make_unique<RecipeFolderSource>(format);
    else if (format)
        source = format->make();
    else if (file_exists(input.name()))
        source = std::make_unique<FirstFoundSource>(detect_recipe_formats(input.name()));
    else
        source = formats.back().make();  // it says why the file cannot be read
    if (!source->open(input, message))
        return nullptr;
    return source;
}

zstring no_recipe_message(const zstring& input, const RecipeFormat* format)
{
    // The formats a file was tried in are those its content allowed; a
    // folder's files may each have allowed any.
    std::vector<const RecipeFormat*> tried_formats;
    if (format)
        tried_formats = {format};
    else if (QFileInfo(QString::fromStdString(input.str())).isDir())
        for (const RecipeFormat& each : formats)
            tried_formats.push_back(&each);
    else
        tried_formats = detect_recipe_formats(input);
    std::string tried;
    for (const RecipeFormat* each : tried_formats) {
        tried += tried.empty() ? "" : "; ";
        tried += each->description;
    }
    return zstring("No recipe found in " + input.str() + " (formats tried: " + tried + ").");
}
