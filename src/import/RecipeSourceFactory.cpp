#include "RecipeSourceFactory.h"

#include "MealMasterReader.h"
#include "PageFolderSource.h"
#include "RecipeFormatTable.h"
#include "SchemaPageReader.h"
#include "TovinSource.h"

#include <QFile>
#include <QFileInfo>

namespace {

// How much of the start of a file tells MealMaster from markup.
constexpr qint64 head_size = 1 << 16;
// The whole of a page is searched for recipe data in pieces of this size.
constexpr qint64 piece_size = 1 << 20;

bool has_mealmaster_header(const QByteArray& head)
{
    for (qsizetype start = 0; start < head.size();) {
        qsizetype end = head.indexOf('\n', start);
        if (end < 0)
            end = head.size();
        const QByteArray line = head.mid(start, end - start);
        if ((line.startsWith("MMMMM") || line.startsWith("-----")) && line.contains("Meal-Master"))
            return true;
        start = end + 1;
    }
    return false;
}

// Whether the file, after a byte order mark and white space, begins with "<".
bool begins_as_markup(const QByteArray& head)
{
    QByteArray text = head.startsWith("\xEF\xBB\xBF") ? head.mid(3) : head;
    return text.trimmed().startsWith('<');
}

// Whether the file holds schema.org Recipe data: a microdata item type, or a
// JSON-LD script and a "Recipe" type name. One pass, ignoring ASCII case.
bool holds_recipe_data(QFile& file)
{
    const QByteArray microdata = "schema.org/recipe";
    const QByteArray json_ld = "application/ld+json";
    const QByteArray type_name = "\"recipe\"";
    bool has_json_ld = false;
    bool has_type_name = false;
    file.seek(0);
    QByteArray carry;
    while (!file.atEnd()) {
        const QByteArray piece = file.read(piece_size);
        if (piece.isEmpty())
            break;
        // A name may straddle two pieces.
        const QByteArray text = (carry + piece).toLower();
        if (text.contains(microdata))
            return true;
        has_json_ld = has_json_ld || text.contains(json_ld);
        has_type_name = has_type_name || text.contains(type_name);
        if (has_json_ld && has_type_name)
            return true;
        carry = text.right(json_ld.size() - 1);
    }
    return false;
}

}  // namespace

bool recipe_format_from_name(const std::string& name, RecipeFormat& format)
{
    if (name == "html")
        format = RecipeFormat::Html;
    else if (name == "mealmaster")
        format = RecipeFormat::MealMaster;
    else if (name == "schema")
        format = RecipeFormat::Schema;
    else if (const RecipeFormatRow* row = recipe_format_row(name))
        format = row->format;
    else
        return false;
    return true;
}

std::string recipe_format_names()
{
    std::string names = "html, mealmaster, schema";
    const std::vector<RecipeFormatRow>& rows = recipe_format_rows();
    for (std::size_t i = 0; i < rows.size(); ++i)
        names += std::string(i + 1 < rows.size() ? ", " : " or ") + rows[i].name;
    return names;
}

RecipeFormat detect_recipe_format(const zstring& path)
{
    QFile file(QString::fromStdString(path.str()));
    if (!file.open(QIODevice::ReadOnly))
        return RecipeFormat::Html;
    const QByteArray head = file.read(head_size);
    if (const RecipeFormatRow* row = detect_format_row(path, head))
        return row->format;
    const bool markup = begins_as_markup(head);
    if (!markup && has_mealmaster_header(head))
        return RecipeFormat::MealMaster;
    if (holds_recipe_data(file))
        return RecipeFormat::Schema;
    if (!markup && !head.contains('<'))
        return RecipeFormat::MealMaster;
    return RecipeFormat::Html;
}

std::unique_ptr<RecipeSource> open_recipe_source(const File& input, RecipeFormat format, zstring& message)
{
    std::unique_ptr<RecipeSource> source;
    const bool folder = !input.name().empty() && QFileInfo(QString::fromStdString(input.name().str())).isDir();
    if (folder && format != RecipeFormat::Detect && format != RecipeFormat::Schema) {
        message = "A folder can only be read as recipe web pages.";
        return nullptr;
    }
    if (folder) {
        source = std::make_unique<PageFolderSource>();
    } else {
        if (format == RecipeFormat::Detect && file_exists(input.name()))
            format = detect_recipe_format(input.name());
        switch (format) {
        case RecipeFormat::MealMaster: source = std::make_unique<MealMasterReader>(); break;
        case RecipeFormat::Schema: source = std::make_unique<SchemaPageReader>(); break;
        case RecipeFormat::Detect:
        case RecipeFormat::Html: source = std::make_unique<TovinSource>(); break;
        default: source = recipe_format_row(format)->make(); break;
        }
    }
    if (!source->open(input, message))
        return nullptr;
    return source;
}
