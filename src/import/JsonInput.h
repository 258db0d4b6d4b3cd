// JSON text from a file or an archive entry, read as Qt's JSON reader wants
// it, and only when reading it cannot cost far more than its bytes.
#pragma once

#include <QByteArray>
#include <QJsonDocument>
#include <QString>

// The document the bytes hold: UTF-8 (a byte order mark dropped), any byte
// that is no UTF-8 read as Windows-1252. A null document, with `error` set,
// when they hold no JSON, or when their structure would cost far more memory
// than their bytes (Qt's reader takes about 200 bytes for every list or
// object, so "[[1],[1],...]" costs 50 times its size; recipes come nowhere
// near that).
QJsonDocument read_json(const QByteArray& bytes, QString* error = nullptr);
// Whether the bytes, after a byte order mark and white space, start as a
// JSON object or array does.
bool starts_as_json(const QByteArray& bytes);
