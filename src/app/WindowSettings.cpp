#include "WindowSettings.h"

#include "IniFile.h"

#include <QFile>

namespace {

QByteArray bytes_of(const zstring& text)
{
    return QByteArray(text.c_str(), static_cast<qsizetype>(text.length()));
}

zstring text_of(const QVariant& value)
{
    return zstring(value.toByteArray().toStdString());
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
    settings.geometry = file.value("window/geometry").toByteArray();
    settings.top_splitter = file.value("window/topSplitter").toByteArray();
    settings.side_splitter = file.value("window/sideSplitter").toByteArray();
    settings.zoom = file.value("page/zoom", 0).toInt();
    settings.search.match_case = file.value("search/matchCase", true).toBool();
    settings.search.match_all = file.value("search/matchAllWords", false).toBool();
    settings.book = text_of(file.value("leftOff/book"));
    settings.has_recipe = file.contains("leftOff/recipe");
    settings.recipe = file.value("leftOff/recipe", 0).toUInt();
    settings.recipe_title = text_of(file.value("leftOff/recipeTitle"));
    return settings;
}

bool SaveWindowSettings(const QString& path, const WindowSettings& settings)
{
    QVariantMap file;
    file.insert("window/geometry", settings.geometry);
    file.insert("window/topSplitter", settings.top_splitter);
    file.insert("window/sideSplitter", settings.side_splitter);
    file.insert("page/zoom", settings.zoom);
    file.insert("search/matchCase", settings.search.match_case);
    file.insert("search/matchAllWords", settings.search.match_all);
    if (!settings.book.empty()) {
        file.insert("leftOff/book", bytes_of(settings.book));
        if (settings.has_recipe) {
            file.insert("leftOff/recipe", settings.recipe);
            file.insert("leftOff/recipeTitle", bytes_of(settings.recipe_title));
        }
    }
    return WriteIniFile(path, file);
}
