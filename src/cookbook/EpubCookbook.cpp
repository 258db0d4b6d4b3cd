/*
 * Writes a CookbookSource as an EPUB 3 ZIP container through an AtomicFile and a DescriptorDevice.
 * Container streams one entry at a time, so each recipe file is built and written while the
 * recipes are rendered, never held whole. plan_files decides up front which recipes share a file.
 * The navigation document needs every recipe's title and file, so the escaped titles are kept
 * until all recipe files are written; content.opf is written after them. The file is committed
 * only after the container is finished and no device error has appeared.
 */
#include "EpubCookbook.h"

#include "CookbookLayout.h"
#include "CookbookSource.h"
#include "DescriptorDevice.h"
#include "MarkupReader.h"
#include "RecipeHtml.h"
#include "RecipeMarkup.h"
#include "write_failure.h"
#include "XhtmlWriter.h"
#include "atomic_file.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QUuid>

#include <memory>

namespace {

// Recipes per XHTML file: small enough for a reader to turn pages quickly.
constexpr std::size_t recipes_per_file = 50;

// The ZIP container, one entry at a time, streamed to the device.
class Container {
public:
    // ok_ is sticky: once any step fails, every later begin, write, end or finish reports failure.
    explicit Container(QIODevice& device)
        : zip_(&device)
    {
        // Keeps QuaZip from closing the DescriptorDevice when the archive is closed; the device
        // belongs to write_epub_cookbook's stack.
        zip_.setAutoClose(false);
        ok_ = zip_.open(QuaZip::mdCreate);
    }

    // Starts an entry; stored entries are not compressed.
    bool begin(const QString& name, bool stored = false)
    {
        if (!ok_)
            return false;
        entry_ = std::make_unique<QuaZipFile>(&zip_);
        // Method and level 0 store the entry uncompressed; otherwise it is deflated at zlib's
        // default level.
        ok_ = entry_->open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, stored ? 0 : Z_DEFLATED,
                           stored ? 0 : Z_DEFAULT_COMPRESSION);
        return ok_;
    }
    // Only valid between begin and end, while entry_ holds the open entry.
    bool write(std::string_view bytes)
    {
        ok_ = ok_ && entry_->write(bytes.data(), static_cast<qint64>(bytes.size())) ==
                         static_cast<qint64>(bytes.size());
        return ok_;
    }
    bool end()
    {
        if (entry_) {
            entry_->close();
            // Closing the entry is where a failed compression or write surfaces, through
            // getZipError.
            ok_ = ok_ && entry_->getZipError() == ZIP_OK;
            entry_.reset();
        }
        return ok_;
    }
    bool add(const QString& name, std::string_view bytes, bool stored = false)
    {
        return begin(name, stored) && write(bytes) && end();
    }
    bool finish()
    {
        zip_.close();
        return ok_ && zip_.getZipError() == ZIP_OK;
    }

private:
    QuaZip zip_;
    std::unique_ptr<QuaZipFile> entry_;
    bool ok_ = false;
};

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

std::string escaped(const QString& text)
{
    std::string out;
    append_xhtml_escaped(out, utf8(text));
    return out;
}

std::string language()
{
    const QString name = QLocale().bcp47Name();
    // The "C" locale or an empty name gives "en"; any other name is escaped for use inside an
    // attribute.
    return name.isEmpty() || name == QLatin1String("C") ? "en" : escaped(name);
}

std::string page_start(const CookbookInfo& info)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n"
           "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\" xml:lang=\"" +
           language() + "\" lang=\"" + language() + "\">\n<head>\n<meta charset=\"UTF-8\"/>\n<title>" +
           escaped(cookbook_title(info)) +
           "</title>\n<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\"/>\n</head>\n<body>\n";
}

const char* const page_end = "</body>\n</html>\n";

QString file_name(std::size_t file)
{
    // One-based and padded to four digits: file 0 is "recipes-0001.xhtml" and file 11 is
    // "recipes-0012.xhtml".
    return QStringLiteral("recipes-%1.xhtml").arg(file + 1, 4, 10, QLatin1Char('0'));
}

std::string recipe_anchor(std::size_t index)
{
    return "recipe-" + std::to_string(index + 1);
}

std::string chapter_anchor(std::size_t index)
{
    return "chapter-" + std::to_string(index + 1);
}

const char* const container_xml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
    "<rootfiles>\n"
    "<rootfile full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/>\n"
    "</rootfiles>\n"
    "</container>\n";

std::string style_css()
{
    return std::string("body { font-family: sans-serif; }\n"
                       "h1.cookbook { text-align: center; margin-top: 3em; }\n"
                       "p.cookbook { text-align: center; }\n"
                       "div.picture { text-align: center; margin: 2em 0; }\n"
                       "div.picture img { width: 8em; }\n"
                       "section.recipe, section.chapter { page-break-before: always; }\n"
                       "h1.chapter { font-size: 2.2em; }\n") +
           recipe_style_sheet();
}

std::string title_page(const CookbookInfo& info, std::size_t recipes, bool with_picture)
{
    std::string page = page_start(info) + "<section epub:type=\"titlepage\">\n<h1 class=\"cookbook\">" +
                       escaped(cookbook_title(info)) + "</h1>\n";
    // The image is referenced only when a PNG was actually produced, matching the picture entry
    // and the manifest item.
    if (with_picture)
        page += "<div class=\"picture\"><img src=\"picture.png\" alt=\"\"/></div>\n";
    page += "<p class=\"cookbook\">" +
            escaped(recipes == 1 ? QStringLiteral("1 recipe")
                                 : QStringLiteral("%1 recipes").arg(QLocale().toString(qulonglong(recipes)))) +
            "</p>\n<p class=\"cookbook\">" + escaped(QLocale().toString(info.date, QLocale::LongFormat)) +
            "</p>\n</section>\n";
    return page + page_end;
}

// The recipes go into files of at most recipes_per_file; a chapter always
// starts a file of its own.
struct FilePlan {
    std::vector<std::size_t> first_recipe;  // of each file
    std::vector<std::size_t> file_of;       // of each recipe
};

FilePlan plan_files(std::size_t count, const std::vector<CookbookChapter>& chapters)
{
    FilePlan plan;
    plan.file_of.resize(count);
    std::size_t chapter = 0;
    for (std::size_t i = 0; i < count; ++i) {
        // A new file starts with the first recipe, or once the current file holds recipes_per_file
        // recipes counted from its first.
        bool starts = plan.first_recipe.empty() || i - plan.first_recipe.back() >= recipes_per_file;
        // Chapters are consumed in order as i reaches their first recipe, and one whose first
        // equals i forces a new file. For example, with 120 recipes and chapters at 0 and 30,
        // files start at 0, 30 and 80.
        for (; chapter < chapters.size() && chapters[chapter].first <= i; ++chapter)
            starts = starts || chapters[chapter].first == i;
        if (starts)
            plan.first_recipe.push_back(i);
        // Each recipe belongs to the most recently started file.
        plan.file_of[i] = plan.first_recipe.size() - 1;
    }
    return plan;
}

std::string package_document(const CookbookInfo& info, std::size_t files, bool with_picture)
{
    // A fresh UUID is generated on every write, so two exports of the same cookbook get different
    // identifiers.
    std::string opf =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\" unique-identifier=\"book-id\">\n"
        "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n<dc:identifier id=\"book-id\">urn:uuid:" +
        utf8(QUuid::createUuid().toString(QUuid::WithoutBraces)) + "</dc:identifier>\n<dc:title>" +
        escaped(cookbook_title(info)) + "</dc:title>\n<dc:language>" + language() + "</dc:language>\n";
    if (info.date.isValid())
        opf += "<dc:date>" + utf8(info.date.toString(Qt::ISODate)) + "</dc:date>\n";
    // EPUB 3 wants dcterms:modified in UTC and to the second, hence the fixed format.
    opf += "<meta property=\"dcterms:modified\">" +
           utf8(QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddThh:mm:ssZ"))) +
           "</meta>\n</metadata>\n<manifest>\n"
           "<item id=\"nav\" href=\"nav.xhtml\" media-type=\"application/xhtml+xml\" properties=\"nav\"/>\n"
           "<item id=\"title\" href=\"title.xhtml\" media-type=\"application/xhtml+xml\"/>\n"
           "<item id=\"style\" href=\"style.css\" media-type=\"text/css\"/>\n";
    if (with_picture)
        opf += "<item id=\"picture\" href=\"picture.png\" media-type=\"image/png\" properties=\"cover-image\"/>\n";
    for (std::size_t file = 0; file < files; ++file)
        opf += "<item id=\"recipes-" + std::to_string(file + 1) + "\" href=\"" + utf8(file_name(file)) +
               "\" media-type=\"application/xhtml+xml\"/>\n";
    // Reading order: the title page, then the contents, then the recipe files in plan order.
    opf += "</manifest>\n<spine>\n<itemref idref=\"title\"/>\n<itemref idref=\"nav\"/>\n";
    for (std::size_t file = 0; file < files; ++file)
        opf += "<itemref idref=\"recipes-" + std::to_string(file + 1) + "\"/>\n";
    return opf + "</spine>\n</package>\n";
}

// The navigation document: every recipe, under its chapter when there are
// chapters. The recipes' titles come escaped.
bool write_navigation(Container& container, const std::vector<std::string>& titles, const CookbookInfo& info,
                      const std::vector<CookbookChapter>& chapters, const FilePlan& plan)
{
    std::string nav = page_start(info) + "<nav epub:type=\"toc\" id=\"toc\">\n<h1>Contents</h1>\n<ol>\n";
    if (!container.begin(QStringLiteral("OEBPS/nav.xhtml")))
        return false;
    std::size_t chapter = 0;
    for (std::size_t i = 0; i < titles.size(); ++i) {
        // A chapter opens a list item with a nested list, and the previous chapter's nested list
        // is closed first. Recipes before the first chapter stay at the top level.
        for (; chapter < chapters.size() && chapters[chapter].first == i; ++chapter) {
            if (chapter > 0)
                nav += "</ol></li>\n";
            // A chapter always starts a file, so its anchor lies in the file of its first recipe.
            nav += "<li><a href=\"" + utf8(file_name(plan.file_of[i])) + '#' + chapter_anchor(chapter) + "\">" +
                   escaped(chapter_title(chapters[chapter])) + "</a><ol>\n";
        }
        nav += "<li><a href=\"" + utf8(file_name(plan.file_of[i])) + '#' + recipe_anchor(i) + "\">" + titles[i] +
               "</a></li>\n";
        // The contents are handed to the entry every 64 KiB, so a large cookbook's list is never
        // held whole.
        if (nav.size() >= 1 << 16) {
            if (!container.write(nav))
                return false;
            nav.clear();
        }
    }
    // chapter > 0 means at least one chapter's nested list is still open.
    if (chapter > 0)
        nav += "</ol></li>\n";
    nav += "</ol>\n</nav>\n";
    nav += page_end;
    return container.write(nav) && container.end();
}

std::string png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // A failed save gives an empty string, which the writer treats as no picture.
    return image.save(&buffer, "PNG") ? bytes.toStdString() : std::string();
}

}  // namespace

CookbookResult write_epub_cookbook(const QString& path, const CookbookSource& source, const CookbookInfo& info,
                                   const CookbookProgress& progress, QString& error)
{
    const std::size_t count = source.count();
    if (count == 0) {
        error = QString::fromLatin1(empty_cookbook_message);
        return CookbookResult::failed;
    }
    // The output goes to an AtomicFile; nothing here writes to path directly.
    AtomicFile file(zstring(QFile::encodeName(path).toStdString()));
    if (!file.ok()) {
        error = QString::fromStdString(write_failure(file.error()));
        return CookbookResult::failed;
    }
    DescriptorDevice device(file.descriptor());
    // A cause of 0 means use the device's recorded errno, which write_failure turns into the
    // message for the user.
    const auto fail = [&](int cause) {
        error = QString::fromStdString(write_failure(cause != 0 ? cause : device.error_number()));
        return CookbookResult::failed;
    };

    const std::vector<CookbookChapter> chapters = source.chapters();
    const FilePlan plan = plan_files(count, chapters);
    const std::string picture = info.picture.isNull() ? std::string() : png(info.picture);
    Container container(device);
    // The mimetype entry comes first and is stored, so that a reader can tell
    // the file's type from its first bytes.
    if (!container.add(QStringLiteral("mimetype"), "application/epub+zip", true) ||
        !container.add(QStringLiteral("META-INF/container.xml"), container_xml) ||
        !container.add(QStringLiteral("OEBPS/style.css"), style_css()) ||
        !container.add(QStringLiteral("OEBPS/title.xhtml"), title_page(info, count, !picture.empty())) ||
        (!picture.empty() && !container.add(QStringLiteral("OEBPS/picture.png"), picture)))
        return fail(0);

    std::string out;
    // XhtmlWriter calls this to pass its output on. The result of the write is not checked here: a
    // failure leaves the container's ok_ false and the device's error set, and both are checked
    // after each recipe.
    const auto hand_on = [&] {
        container.write(out);
        out.clear();
    };
    XhtmlWriter writer(out, hand_on);
    std::size_t chapter = 0;
    std::vector<std::string> titles;
    titles.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        titles.push_back(escaped(recipe_title(source, i)));
        // True for the first recipe of its file. The previous file is finished first: page end,
        // then the entry is closed.
        const bool starts_file = plan.first_recipe[plan.file_of[i]] == i;
        if (starts_file && i > 0 && !(container.write(out + page_end) && container.end()))
            return fail(0);
        if (starts_file) {
            // out is reset to the new page's head before the entry is opened; nothing reaches the
            // container until the next hand-on.
            out = page_start(info);
            if (!container.begin(QLatin1String("OEBPS/") + file_name(plan.file_of[i])))
                return fail(0);
        }
        // Chapter headings come just before their first recipe, which is at the top of a new file.
        for (; chapter < chapters.size() && chapters[chapter].first == i; ++chapter)
            out += "<section class=\"chapter\" id=\"" + chapter_anchor(chapter) + "\">\n<h1 class=\"chapter\">" +
                   escaped(chapter_title(chapters[chapter])) + "</h1>\n</section>\n";
        out += "<section class=\"recipe\" id=\"" + recipe_anchor(i) + "\">\n<h1>" + titles.back() + "</h1>\n";
        // Recipes whose markup is already XHTML are copied in; any other markup is read by
        // read_markup, with the XhtmlWriter as the sink and headings shifted below the recipe's
        // own h1.
        const RecipeMarkup markup(source.record(i), source.scale(i));
        if (markup.xhtml()) {
            append_xhtml_markup(out, markup.html());
        } else {
            MarkupOptions options;
            options.heading_shift = markup.heading_shift();
            read_markup(markup.html(), writer, options);
        }
        out += "\n</section>\n";
        // Pages are handed on every 64 KiB, so memory stays bounded whatever a recipe holds.
        if (out.size() >= 1 << 16)
            hand_on();
        if (device.error_number() != 0)
            return fail(device.error_number());
        // Reports recipes done out of count; a false return stops the export with cancelled,
        // before the file is committed.
        if (progress && !progress(i + 1, count))
            return CookbookResult::cancelled;
    }
    // The last recipe file is finished, then the contents, then content.opf with one manifest item
    // per planned file, and then the archive is closed.
    if (!(container.write(out + page_end) && container.end()) ||
        !write_navigation(container, titles, info, chapters, plan) ||
        !container.add(QStringLiteral("OEBPS/content.opf"), package_document(info, plan.first_recipe.size(), !picture.empty())) ||
        !container.finish() || device.error_number() != 0)
        return fail(device.error_number());
    // Commit is the last step, reached only after the whole container was written without error.
    if (!file.commit())
        return fail(file.error());
    return CookbookResult::written;
}
