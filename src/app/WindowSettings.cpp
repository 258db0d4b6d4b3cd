#include "WindowSettings.h"

#include <QFile>
#include <QSettings>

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
    const QSettings file(path, QSettings::IniFormat);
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
    QSettings file(path, QSettings::IniFormat);
    file.clear();
    file.setValue("window/geometry", settings.geometry);
    file.setValue("window/topSplitter", settings.top_splitter);
    file.setValue("window/sideSplitter", settings.side_splitter);
    file.setValue("page/zoom", settings.zoom);
    file.setValue("search/matchCase", settings.search.match_case);
    file.setValue("search/matchAllWords", settings.search.match_all);
    if (!settings.book.empty()) {
        file.setValue("leftOff/book", bytes_of(settings.book));
        if (settings.has_recipe) {
            file.setValue("leftOff/recipe", settings.recipe);
            file.setValue("leftOff/recipeTitle", bytes_of(settings.recipe_title));
        }
    }
    file.sync();
    return file.status() == QSettings::NoError;
}
