/*
 * Reads and writes settings files through QSettings without letting it touch the real path.
 * place_of first sorts the path with lstat. Reading copies the file's bytes into a temporary
 * folder for QSettings to parse. Writing lets QSettings write into a temporary folder and hands
 * those bytes to write_file_atomically. Each refusal or failure prints one line through say and
 * leaves the real file as it was.
 */
#include "IniFile.h"

#include "atomic_file.h"
#include "file.h"

#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <cstdio>

#include <sys/stat.h>

namespace {

// A settings file is small; anything larger is no settings file.
constexpr off_t largest_file = 1 << 20;

enum class Place { missing, file, other };

Place place_of(const QByteArray& path)
{
    struct stat st;
    // lstat describes a link itself, so a link is never regular and lands in other, as does a
    // regular file over 1 MiB.
    if (::lstat(path.constData(), &st) != 0)
        return Place::missing;
    return S_ISREG(st.st_mode) && st.st_size <= largest_file ? Place::file : Place::other;
}

void say(const QByteArray& path, const char* what)
{
    std::fprintf(stderr, "kitchenry: %s %s\n", path.constData(), what);
}

// Writes the values in the INI form to a file of the scratch folder.
bool write_settings(const QString& file, const QVariantMap& values)
{
    QSettings settings(file, QSettings::IniFormat);
    for (auto value = values.begin(); value != values.end(); ++value)
        settings.setValue(value.key(), value.value());
    // sync writes the file now, so status reports a failed write before its bytes are read back.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

}  // namespace

QVariantMap ReadIniFile(const QString& path)
{
    QVariantMap values;
    const QByteArray name = QFile::encodeName(path);
    switch (place_of(name)) {
    case Place::missing:
        return values;
    case Place::other:
        say(name, "is not a settings file; it is left alone and the default settings are used.");
        return values;
    case Place::file:
        break;
    }
    std::string bytes;
    const QTemporaryDir scratch;
    const QString copy = scratch.filePath(QStringLiteral("settings.ini"));
    if (!read_file_bytes(zstring(name.toStdString()), bytes) || !scratch.isValid() ||
        !write_file_atomically(zstring(QFile::encodeName(copy).toStdString()), bytes)) {
        say(name, "could not be read; the default settings are used.");
        return values;
    }
    // Declared after scratch, settings is destroyed before the temporary folder and its copy are
    // removed.
    const QSettings settings(copy, QSettings::IniFormat);
    for (const QString& key : settings.allKeys())
        values.insert(key, settings.value(key));
    return values;
}

bool WriteIniFile(const QString& path, const QVariantMap& values)
{
    const QByteArray name = QFile::encodeName(path);
    // A missing path is not refused; it goes on to be written as a new file.
    if (place_of(name) == Place::other) {
        say(name, "is not a settings file; it is left alone and the settings are not saved.");
        return false;
    }
    std::string bytes;
    const QTemporaryDir scratch;
    const QString written = scratch.filePath(QStringLiteral("settings.ini"));
    if (!scratch.isValid() || !write_settings(written, values) ||
        !read_file_bytes(zstring(QFile::encodeName(written).toStdString()), bytes) ||
        !write_file_atomically(zstring(name.toStdString()), bytes)) {
        say(name, "could not be written; the old settings are left as they were.");
        return false;
    }
    return true;
}
