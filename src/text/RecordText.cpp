/*
 * Turns record bytes into display text. A stateless UTF-8 decoder is tried first, and its error
 * flag decides. When it fails, each byte is mapped through the Windows-1252 table. is_utf8 runs
 * the same test.
 */
#include "RecordText.h"

#include "text_encoding.h"

#include <QStringDecoder>

namespace {

QString from_cp1252(const std::string& bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    // Each byte becomes exactly one character, so the size reserved is exact.
    for (const char c : bytes)
        text += QChar(windows1252_char(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

bool is_utf8(const zstring& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoder works when its result is taken.
    const QString text = utf8.decode(QByteArrayView(bytes.c_str(), bytes.length()));
    return !utf8.hasError();
}

QString display_text(const zstring& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(QByteArrayView(bytes.c_str(), bytes.length()));
    return utf8.hasError() ? from_cp1252(bytes.str()) : text;
}
