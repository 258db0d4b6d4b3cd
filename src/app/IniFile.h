// An INI file of settings that only a regular file can be. QSettings reads
// and writes the INI form, but never in place: it reads a private copy of
// the file and writes a private new one, which replaces the file whole by a
// rename. So a link, FIFO, device or folder in the file's place is left
// alone (never followed, opened or waited on), nothing of QSettings' lock
// file appears beside it, and a full disk leaves the old file whole.
#pragma once

#include <QString>
#include <QVariantMap>

// The file's values by key ("group/key"); none when there is no file, or
// when anything but a regular file is in its place, which one line on
// standard error then says.
QVariantMap ReadIniFile(const QString& path);
// Replaces the file with one holding the values. False, with one line on
// standard error, when anything but a regular file is in its place (it is
// left alone) or the new file could not be written (the old one stays).
bool WriteIniFile(const QString& path, const QVariantMap& values);
