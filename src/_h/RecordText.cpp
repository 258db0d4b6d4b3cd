/*
 * Turns record bytes into display text: bytes that decode cleanly as UTF-8 are shown as such, and
 * any other bytes are read as Windows-1252 as a whole, with is_utf8 reporting which case holds.
 */
#include "RecordText.h"

#include <QStringDecoder>

namespace {

// Windows-1252 differs from Latin-1 only in 0x80..0x9F.
constexpr char16_t cp1252_high[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

QString from_cp1252(const std::string& bytes)
{
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes 0x80..0x9F take the table entry at b - 0x80 (0x93 reads entry 19); every other
        // byte becomes the code point of the same value, so 0xE9 gives U+00E9.
        text += (b >= 0x80 && b < 0xA0) ? QChar(cp1252_high[b - 0x80]) : QChar(b);
    }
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
