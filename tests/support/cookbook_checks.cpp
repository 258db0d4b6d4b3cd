/*
 * Runs poppler, qpdf and epubcheck as external programs and turns their output into values a test
 * can compare. Every query goes through run_program, which records a failed expectation when a
 * tool is missing. The PDF structure queries ask qpdf for version 2 JSON and walk its object
 * table, where each object is keyed by "obj:" and its reference. Pages are numbered from 0 here
 * and converted to the tools' numbering from 1.
 */
#include "cookbook_checks.h"

#include <quazip/quazip.h>
#include <quazip/quazipfile.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <map>

ProgramRun run_program(const QString& name, const QStringList& arguments)
{
    ProgramRun result;
    const QString program = QStandardPaths::findExecutable(name);
    // A missing program fails the test but still returns exit_code -1 and empty output, so callers
    // go on.
    EXPECT_FALSE(program.isEmpty()) << name.toStdString() << " is needed (scripts/deps installs it)";
    if (program.isEmpty())
        return result;
    QProcess process;
    process.start(program, arguments);
    // The wait is capped at 300000 ms, and a crashed program reports -1 instead of its exit code.
    process.waitForFinished(300000);
    result.exit_code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.out = QString::fromUtf8(process.readAllStandardOutput());
    result.err = QString::fromUtf8(process.readAllStandardError());
    return result;
}

QStringList pdf_pages(const QString& pdf)
{
    const ProgramRun text = run_program(QStringLiteral("pdftotext"), {"-enc", "UTF-8", "-layout", pdf, "-"});
    EXPECT_EQ(text.exit_code, 0) << text.err.toStdString();
    // pdftotext ends each page with a form feed, which leaves a piece after the last page; that
    // trailing piece is dropped only when it is blank.
    QStringList pages = text.out.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
        pages.removeLast();
    return pages;
}

QString pdf_text_in(const QString& pdf, int page, const QRectF& area)
{
    // The page height is needed because pdftotext measures y from the top, while the area is in
    // PDF points from the bottom.
    const ProgramRun info = run_program(QStringLiteral("pdfinfo"), {"-f", QString::number(page + 1), "-l",
                                                             QString::number(page + 1), pdf});
    // "Page    2 size: 595 x 842 pts (A4)": pdftotext measures from the top.
    qreal height = 0;
    for (const QString& line : info.out.split(QLatin1Char('\n')))
        if (line.startsWith(QLatin1String("Page")) && line.contains(QLatin1String("size:")))
            height = line.section(QLatin1String(" x "), 1).section(QLatin1Char(' '), 0, 0).toDouble();
    // The top edge of the area is area.bottom() in PDF coordinates, so its distance from the page
    // top is height minus that: on a page 842 high, an area from y 700 to 742 gives -y 100.
    const ProgramRun text = run_program(
        QStringLiteral("pdftotext"),
        {"-enc", "UTF-8", "-f", QString::number(page + 1), "-l", QString::number(page + 1), "-x",
         QString::number(qRound(area.left())), "-y", QString::number(qRound(height - area.bottom())), "-W",
         QString::number(qRound(area.width())), "-H", QString::number(qRound(area.height())), pdf, "-"});
    return text.out.trimmed();
}

namespace {

QJsonObject qpdf_json(const QString& pdf, const QStringList& keys)
{
    // Each key limits qpdf's JSON to that section.
    QStringList arguments{"--json=2"};
    for (const QString& key : keys)
        arguments << QStringLiteral("--json-key=") + key;
    const ProgramRun json = run_program(QStringLiteral("qpdf"), arguments << pdf);
    EXPECT_EQ(json.exit_code, 0) << json.err.toStdString();
    // Output that is not a JSON object yields an empty object, so every lookup on it finds
    // nothing.
    return QJsonDocument::fromJson(json.out.toUtf8()).object();
}

std::vector<FoundOutlineEntry> outline_entries(const QJsonArray& items)
{
    std::vector<FoundOutlineEntry> entries;
    for (const QJsonValue& item : items) {
        const QJsonObject object = item.toObject();
        // Outline pages count from 1, so 1 is subtracted, and an entry with no page gives -1; kids
        // are read recursively.
        entries.push_back({object.value("title").toString(), object.value("destpageposfrom1").toInt() - 1,
                           outline_entries(object.value("kids").toArray())});
    }
    return entries;
}

}  // namespace

void expect_clean_pdf(const QString& pdf)
{
    const ProgramRun check = run_program("qpdf", {"--check", pdf});
    EXPECT_EQ(check.exit_code, 0) << check.out.toStdString() << check.err.toStdString();
    const ProgramRun info = run_program("pdfinfo", {pdf});
    EXPECT_EQ(info.exit_code, 0) << info.err.toStdString();
    // pdfinfo can succeed while printing warnings, so its stderr must also be empty.
    EXPECT_TRUE(info.err.isEmpty()) << info.err.toStdString();
}

std::vector<FoundOutlineEntry> pdf_outline(const QString& pdf)
{
    return outline_entries(qpdf_json(pdf, {"outlines"}).value("outlines").toArray());
}

int pdf_web_links(const QString& pdf)
{
    // Element 1 of the "qpdf" array holds the object table.
    const QJsonObject objects = qpdf_json(pdf, {"qpdf"}).value("qpdf").toArray().at(1).toObject();
    int links = 0;
    for (const QJsonValue& object : objects) {
        const QJsonObject action = object.toObject().value("value").toObject().value("/A").toObject();
        // Any object whose dictionary has an /A action of type /URI is counted, whether or not a
        // page refers to it.
        links += action.value("/S").toString() == "/URI" ? 1 : 0;
    }
    return links;
}

std::vector<std::pair<QString, QByteArray>> epub_entries(const QString& epub)
{
    std::vector<std::pair<QString, QByteArray>> entries;
    QuaZip zip(epub);
    EXPECT_TRUE(zip.open(QuaZip::mdUnzip)) << epub.toStdString();
    // Entries come in the archive's stored order.
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        QuaZipFile entry(&zip);
        EXPECT_TRUE(entry.open(QIODevice::ReadOnly));
        entries.emplace_back(zip.getCurrentFileName(), entry.readAll());
    }
    return entries;
}

std::vector<FoundLink> pdf_links(const QString& pdf)
{
    std::vector<FoundLink> links;
    const QJsonObject root = qpdf_json(pdf, {"pages", "qpdf"});
    const QJsonObject objects = root.value("qpdf").toArray().at(1).toObject();
    const auto value = [&objects](const QString& ref) {
        return objects.value(QLatin1String("obj:") + ref).toObject().value("value");
    };
    std::map<QString, int> page_numbers;
    const QJsonArray pages = root.value("pages").toArray();
    for (int i = 0; i < pages.size(); ++i)
        page_numbers[pages.at(i).toObject().value("object").toString()] = i;

    for (int i = 0; i < pages.size(); ++i) {
        QJsonValue annotations = value(pages.at(i).toObject().value("object").toString()).toObject().value("/Annots");
        // /Annots may be a reference to an array object instead of an inline array; one level of
        // reference is resolved.
        if (annotations.isString())
            annotations = value(annotations.toString());
        for (const QJsonValue& ref : annotations.toArray()) {
            const QJsonObject annotation = value(ref.toString()).toObject();
            const QJsonArray dest = annotation.value("/Dest").toArray();
            const QJsonArray rect = annotation.value("/Rect").toArray();
            // Annotations without an array /Dest, web links among them, or without a four-number
            // /Rect are skipped.
            if (dest.isEmpty() || rect.size() != 4)
                continue;
            const auto target = page_numbers.find(dest.at(0).toString());
            // A destination page missing from the page list gives target_page -1, and normalized
            // orders the corners whichever way /Rect lists them.
            links.push_back({i,
                             QRectF(QPointF(rect.at(0).toDouble(), rect.at(1).toDouble()),
                                    QPointF(rect.at(2).toDouble(), rect.at(3).toDouble()))
                                 .normalized(),
                             target == page_numbers.end() ? -1 : target->second});
        }
    }
    return links;
}

ProgramRun check_epub(const QString& epub)
{
    // Debian's epubcheck is the jar itself, run through binfmt where the
    // system has it; java runs it anywhere.
    const QString jar = QStandardPaths::findExecutable(QStringLiteral("epubcheck"));
    EXPECT_FALSE(jar.isEmpty()) << "epubcheck is needed (scripts/deps installs it)";
    return run_program(QStringLiteral("java"), {"-jar", jar, epub});
}
