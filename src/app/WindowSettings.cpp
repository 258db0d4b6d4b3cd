/*
 * Maps WindowSettings to and from a flat map of "section/key" values, which the INI helpers read
 * and write. Loading prefers the current keys. When they are missing, it falls back to the keys
 * older files used: a saved geometry blob and splitter states. Saving writes only the current
 * keys, so a file that is loaded and saved once loses its older keys. A key absent from the file
 * gives the struct's default.
 */
#include "WindowSettings.h"

#include "IniFile.h"

#include <QDataStream>
#include <QFile>

#include <algorithm>

namespace {

QByteArray bytes_of(const zstring& text)
{
    return QByteArray(text.c_str(), static_cast<qsizetype>(text.length()));
}

zstring text_of(const QVariant& value)
{
    return zstring(value.toByteArray().toStdString());
}

// The first pane's size in a QSplitter::saveState of an older version; 0
// when there is none.
int first_pane_size(const QByteArray& state)
{
    // Reads the splitter state's leading marker and version, then its list of pane sizes. A short
    // or damaged state leaves the status not Ok and gives 0. Sizes of 120 and 400 give 120; a
    // negative first size or an empty list gives 0.
    QDataStream in(state);
    qint32 marker = 0;
    qint32 version = 0;
    QList<int> sizes;
    in >> marker >> version >> sizes;
    return in.status() == QDataStream::Ok ? std::max(0, sizes.value(0)) : 0;
}

}  // namespace

QString WindowSettingsPath(const zstring& program_dir)
{
    return QFile::decodeName(QByteArray((program_dir + "/kitchenry.ini").c_str()));
}

WindowSettings LoadWindowSettings(const QString& path)
{
    const QVariantMap file = ReadIniFile(path);
    WindowSettings settings;
    settings.normal_geometry = file.value("window/normalGeometry").toRect();
    // A missing key gives a null rect, which is invalid, so the older geometry blob is read only
    // in that case.
    if (!settings.normal_geometry.isValid())
        settings.geometry = file.value("window/geometry").toByteArray();
    settings.maximized = file.value("window/maximized", false).toBool();
    settings.top_strip = file.contains("window/topStrip") ? file.value("window/topStrip").toInt()
                                                          : first_pane_size(file.value("window/topSplitter").toByteArray());
    settings.library_width = file.contains("window/libraryWidth")
                                 ? file.value("window/libraryWidth").toInt()
                                 : first_pane_size(file.value("window/sideSplitter").toByteArray());
    settings.zoom = file.value("page/zoom", 0).toInt();
    settings.search.match_case = file.value("search/matchCase", true).toBool();
    settings.search.match_all = file.value("search/matchAllWords", false).toBool();
    settings.book = text_of(file.value("leftOff/book"));
    // A saved recipe is known by its key being present, because a stored position of 0 can't be
    // told apart from none.
    settings.has_recipe = file.contains("leftOff/recipe");
    settings.recipe = file.value("leftOff/recipe", 0).toUInt();
    settings.recipe_title = text_of(file.value("leftOff/recipeTitle"));
    return settings;
}

bool SaveWindowSettings(const QString& path, const WindowSettings& settings)
{
    QVariantMap file;
    file.insert("window/normalGeometry", settings.normal_geometry);
    file.insert("window/maximized", settings.maximized);
    file.insert("window/topStrip", settings.top_strip);
    file.insert("window/libraryWidth", settings.library_width);
    file.insert("page/zoom", settings.zoom);
    file.insert("search/matchCase", settings.search.match_case);
    file.insert("search/matchAllWords", settings.search.match_all);
    // The recipe keys are written only together with a book, so a file with no book loads with
    // has_recipe false.
    if (!settings.book.empty()) {
        file.insert("leftOff/book", bytes_of(settings.book));
        if (settings.has_recipe) {
            file.insert("leftOff/recipe", settings.recipe);
            file.insert("leftOff/recipeTitle", bytes_of(settings.recipe_title));
        }
    }
    return WriteIniFile(path, file);
}
