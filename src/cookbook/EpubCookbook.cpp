#include "EpubCookbook.h"

#include "CookbookLayout.h"
#include "CookbookSource.h"
#include "RecipeDocument.h"
#include "RecordText.h"
#include "XhtmlWriter.h"
#include "file.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>
#include <quazip/quazipnewinfo.h>

#include <QBuffer>
#include <QDateTime>
#include <QFile>
#include <QUuid>

namespace {

// Recipes per XHTML file: small enough for a reader to turn pages quickly.
constexpr std::size_t recipes_per_file = 50;

// The ZIP container, one entry at a time, streamed to the device.
class Container {
public:
    explicit Container(QIODevice& device)
        : zip_(&device)
    {
        zip_.setAutoClose(false);
        ok_ = zip_.open(QuaZip::mdCreate);
    }

    // Starts an entry; stored entries are not compressed.
    bool begin(const QString& name, bool stored = false)
    {
        if (!ok_)
            return false;
        entry_ = std::make_unique<QuaZipFile>(&zip_);
        ok_ = entry_->open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0, stored ? 0 : Z_DEFLATED,
                           stored ? 0 : Z_DEFAULT_COMPRESSION);
        return ok_;
    }
    bool write(const QString& text) { return write(text.toUtf8()); }
    bool write(const QByteArray& bytes)
    {
        ok_ = ok_ && entry_->write(bytes) == bytes.size();
        return ok_;
    }
    bool end()
    {
        if (entry_) {
            entry_->close();
            ok_ = ok_ && entry_->getZipError() == ZIP_OK;
            entry_.reset();
        }
        return ok_;
    }
    bool add(const QString& name, const QByteArray& bytes, bool stored = false)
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

QString language()
{
    const QString name = QLocale().bcp47Name();
    return name.isEmpty() || name == QLatin1String("C") ? QStringLiteral("en") : name;
}

QString page_start(const QString& title)
{
    return QLatin1String("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE html>\n"
                         "<html xmlns=\"http://www.w3.org/1999/xhtml\" xmlns:epub=\"http://www.idpf.org/2007/ops\" "
                         "xml:lang=\"") +
           language() + QLatin1String("\" lang=\"") + language() +
           QLatin1String("\">\n<head>\n<meta charset=\"UTF-8\"/>\n<title>") + xhtml_text(title) +
           QLatin1String("</title>\n<link rel=\"stylesheet\" type=\"text/css\" href=\"style.css\"/>\n</head>\n<body>\n");
}

const char* const page_end = "</body>\n</html>\n";

QString group_file(std::size_t group)
{
    return QStringLiteral("recipes-%1.xhtml").arg(group + 1, 4, 10, QLatin1Char('0'));
}

QString recipe_anchor(std::size_t index)
{
    return QStringLiteral("recipe-%1").arg(index + 1);
}

const char* const container_xml =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<container version=\"1.0\" xmlns=\"urn:oasis:names:tc:opendocument:xmlns:container\">\n"
    "<rootfiles>\n"
    "<rootfile full-path=\"OEBPS/content.opf\" media-type=\"application/oebps-package+xml\"/>\n"
    "</rootfiles>\n"
    "</container>\n";

const char* const style_css =
    "body { font-family: sans-serif; }\n"
    "h1.cookbook { text-align: center; margin-top: 3em; }\n"
    "p.cookbook { text-align: center; }\n"
    "div.picture { text-align: center; margin: 2em 0; }\n"
    "div.picture img { width: 8em; }\n"
    "section.recipe { page-break-before: always; }\n"
    "td { vertical-align: top; }\n";

QString title_page(const CookbookInfo& info, std::size_t recipes, bool with_picture)
{
    const QString title = cookbook_title(info);
    QString page = page_start(title);
    page += QLatin1String("<section epub:type=\"titlepage\">\n<h1 class=\"cookbook\">") + xhtml_text(title) +
            QLatin1String("</h1>\n");
    if (with_picture)
        page += QLatin1String("<div class=\"picture\"><img src=\"picture.png\" alt=\"\"/></div>\n");
    page += QLatin1String("<p class=\"cookbook\">") +
            (recipes == 1 ? QStringLiteral("1 recipe")
                          : QStringLiteral("%1 recipes").arg(QLocale().toString(qulonglong(recipes)))) +
            QLatin1String("</p>\n<p class=\"cookbook\">") +
            xhtml_text(QLocale().toString(info.date, QLocale::LongFormat)) + QLatin1String("</p>\n</section>\n");
    return page + QLatin1String(page_end);
}

QString package_document(const CookbookInfo& info, std::size_t groups, bool with_picture)
{
    QString opf = QLatin1String(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<package xmlns=\"http://www.idpf.org/2007/opf\" version=\"3.0\" unique-identifier=\"book-id\">\n"
        "<metadata xmlns:dc=\"http://purl.org/dc/elements/1.1/\">\n<dc:identifier id=\"book-id\">urn:uuid:");
    opf += QUuid::createUuid().toString(QUuid::WithoutBraces);
    opf += QLatin1String("</dc:identifier>\n<dc:title>") + xhtml_text(cookbook_title(info)) +
           QLatin1String("</dc:title>\n<dc:language>") + language() + QLatin1String("</dc:language>\n");
    if (info.date.isValid())
        opf += QLatin1String("<dc:date>") + info.date.toString(Qt::ISODate) + QLatin1String("</dc:date>\n");
    opf += QLatin1String("<meta property=\"dcterms:modified\">") +
           QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyy-MM-ddThh:mm:ssZ")) +
           QLatin1String("</meta>\n</metadata>\n<manifest>\n"
                         "<item id=\"nav\" href=\"nav.xhtml\" media-type=\"application/xhtml+xml\" properties=\"nav\"/>\n"
                         "<item id=\"title\" href=\"title.xhtml\" media-type=\"application/xhtml+xml\"/>\n"
                         "<item id=\"style\" href=\"style.css\" media-type=\"text/css\"/>\n");
    if (with_picture)
        opf += QLatin1String(
            "<item id=\"picture\" href=\"picture.png\" media-type=\"image/png\" properties=\"cover-image\"/>\n");
    for (std::size_t group = 0; group < groups; ++group)
        opf += QStringLiteral("<item id=\"recipes-%1\" href=\"%2\" media-type=\"application/xhtml+xml\"/>\n")
                   .arg(group + 1)
                   .arg(group_file(group));
    opf += QLatin1String("</manifest>\n<spine>\n<itemref idref=\"title\"/>\n<itemref idref=\"nav\"/>\n");
    for (std::size_t group = 0; group < groups; ++group)
        opf += QStringLiteral("<itemref idref=\"recipes-%1\"/>\n").arg(group + 1);
    return opf + QLatin1String("</spine>\n</package>\n");
}

bool write_navigation(Container& container, const CookbookSource& source, const CookbookInfo& info)
{
    if (!container.begin(QStringLiteral("OEBPS/nav.xhtml")) ||
        !container.write(page_start(cookbook_title(info)) +
                         QLatin1String("<nav epub:type=\"toc\" id=\"toc\">\n<h1>Contents</h1>\n<ol>\n")))
        return false;
    for (std::size_t i = 0; i < source.count(); ++i) {
        const QString entry = QLatin1String("<li><a href=\"") + group_file(i / recipes_per_file) +
                              QLatin1Char('#') + recipe_anchor(i) + QLatin1String("\">") +
                              xhtml_text(recipe_title(source, i)) + QLatin1String("</a></li>\n");
        if (!container.write(entry))
            return false;
    }
    return container.write(QLatin1String("</ol>\n</nav>\n") + QLatin1String(page_end)) && container.end();
}

QByteArray png(const QImage& image)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG") ? bytes : QByteArray();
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
    AtomicFile file(zstring(QFile::encodeName(path).toStdString()));
    QFile device;
    if (!file.ok() || !device.open(file.descriptor(), QIODevice::ReadWrite, QFileDevice::DontCloseHandle)) {
        error = QStringLiteral("The cookbook cannot be written in that folder.");
        return CookbookResult::failed;
    }
    const auto fail = [&error]() {
        error = QStringLiteral("The cookbook could not be written in full.");
        return CookbookResult::failed;
    };

    const QByteArray picture = info.picture.isNull() ? QByteArray() : png(info.picture);
    const std::size_t groups = (count + recipes_per_file - 1) / recipes_per_file;
    Container container(device);
    // The mimetype entry comes first and is stored, so that a reader can tell
    // the file's type from its first bytes.
    if (!container.add(QStringLiteral("mimetype"), "application/epub+zip", true) ||
        !container.add(QStringLiteral("META-INF/container.xml"), container_xml) ||
        !container.add(QStringLiteral("OEBPS/style.css"), style_css) ||
        !container.add(QStringLiteral("OEBPS/title.xhtml"), title_page(info, count, !picture.isEmpty()).toUtf8()) ||
        (!picture.isEmpty() && !container.add(QStringLiteral("OEBPS/picture.png"), picture)))
        return fail();

    RecipeDocument page;
    for (std::size_t group = 0; group < groups; ++group) {
        const std::size_t first = group * recipes_per_file;
        const std::size_t end = std::min(count, first + recipes_per_file);
        if (!container.begin(QLatin1String("OEBPS/") + group_file(group)) ||
            !container.write(page_start(cookbook_title(info))))
            return fail();
        for (std::size_t i = first; i < end; ++i) {
            page.setHtml(display_text(source.content(i)));
            const QString section = QLatin1String("<section class=\"recipe\" id=\"") + recipe_anchor(i) +
                                    QLatin1String("\">\n<h2>") + xhtml_text(recipe_title(source, i)) +
                                    QLatin1String("</h2>\n") + document_xhtml(page) + QLatin1String("\n</section>\n");
            if (!container.write(section))
                return fail();
            if (progress && !progress(i + 1, count))
                return CookbookResult::cancelled;
        }
        if (!container.write(QLatin1String(page_end)) || !container.end())
            return fail();
    }
    if (!write_navigation(container, source, info) ||
        !container.add(QStringLiteral("OEBPS/content.opf"), package_document(info, groups, !picture.isEmpty()).toUtf8()) ||
        !container.finish())
        return fail();
    device.close();
    if (device.error() != QFileDevice::NoError || !file.commit())
        return fail();
    return CookbookResult::written;
}
