/*
 * Lists the readers as rows that say how to recognise each format's files and how to make its
 * reader. detect_format_row wraps a file's path and first bytes in a SourceHead and returns the
 * first row whose check passes, so the order of the rows decides between formats. For ZIP archives
 * a check looks at the starts of the archive's entries, which are read from the file only when a
 * check first asks.
 */
#include "RecipeFormatTable.h"

#include "GourmetReader.h"
#include "KrecipesReader.h"
#include "MasterCookTextReader.h"
#include "MasterCookXmlReader.h"
#include "MyCookbookReader.h"
#include "PaprikaReader.h"
#include "SchemaJsonReader.h"
#include "ZipEntries.h"

namespace {

template <class Reader>
std::unique_ptr<RecipeSource> make()
{
    return std::make_unique<Reader>();
}

template <class Reader>
bool holds_file(SourceHead& head)
{
    // A ZIP file never matches a reader of plain files, even when its bytes would pass that
    // reader's sniff.
    return !is_zip(head.bytes()) && Reader::sniff(head.bytes());
}

template <class Reader>
bool holds_archive(SourceHead& head)
{
    // An archive reader looks only at the starts of the entries, never at the archive's own bytes.
    return is_zip(head.bytes()) && Reader::sniff(head.entry_heads());
}

bool holds_json(SourceHead& head)
{
    // JSON is accepted both as a plain file and as an archive whose entries pass sniff_archive.
    return holds_file<SchemaJsonReader>(head) ||
           (is_zip(head.bytes()) && SchemaJsonReader::sniff_archive(head.entry_heads()));
}

}  // namespace

const std::vector<QByteArray>& SourceHead::entry_heads()
{
    // The entries are read from path_ once, and later checks on the same head reuse them.
    if (!entry_heads_)
        entry_heads_ = zip_entry_heads(path_);
    return *entry_heads_;
}

const std::vector<RecipeFormatRow>& recipe_format_rows()
{
    // Built once on first use; detect_format_row takes the first row whose check passes, so this
    // order breaks ties between formats.
    static const std::vector<RecipeFormatRow> rows = {
        {RecipeFormat::Paprika, "paprika", holds_archive<PaprikaReader>, make<PaprikaReader>},
        {RecipeFormat::MyCookbook, "mycookbook", holds_archive<MyCookbookReader>, make<MyCookbookReader>},
        {RecipeFormat::SchemaJson, "json", holds_json, make<SchemaJsonReader>},
        {RecipeFormat::MasterCookXml, "mastercook-xml", holds_file<MasterCookXmlReader>, make<MasterCookXmlReader>},
        {RecipeFormat::Gourmet, "gourmet", holds_file<GourmetReader>, make<GourmetReader>},
        {RecipeFormat::Krecipes, "krecipes", holds_file<KrecipesReader>, make<KrecipesReader>},
        {RecipeFormat::MasterCookText, "mastercook", holds_file<MasterCookTextReader>, make<MasterCookTextReader>},
    };
    return rows;
}

const RecipeFormatRow* recipe_format_row(RecipeFormat format)
{
    for (const RecipeFormatRow& row : recipe_format_rows()) {
        if (row.format == format)
            return &row;
    }
    return nullptr;
}

const RecipeFormatRow* recipe_format_row(const std::string& name)
{
    for (const RecipeFormatRow& row : recipe_format_rows()) {
        if (row.name == name)
            return &row;
    }
    return nullptr;
}

const RecipeFormatRow* detect_format_row(const zstring& path, const QByteArray& head)
{
    // SourceHead holds references to path and head, so it must not outlive them; here it lives
    // only for this call.
    SourceHead source(path, head);
    for (const RecipeFormatRow& row : recipe_format_rows()) {
        if (row.holds(source))
            return &row;
    }
    return nullptr;
}
