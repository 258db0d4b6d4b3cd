#include "TitleCase.h"

#include <QString>
#include <QStringDecoder>

namespace {

bool is_ascii(const std::string& bytes)
{
    for (const char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    return true;
}

// The capital of a Windows-1252 letter; other bytes stay. The small letters
// whose capitals lie outside 0xC0..0xDE are š, œ, ž and ÿ; ß and µ have no
// capital in the code page.
char upper_cp1252(char c)
{
    const auto b = static_cast<unsigned char>(c);
    if (b >= 'a' && b <= 'z')
        return static_cast<char>(b - 0x20);
    if (b >= 0xE0 && b <= 0xFE && b != 0xF7)
        return static_cast<char>(b - 0x20);
    switch (b) {
    case 0x9A: return '\x8A';
    case 0x9C: return '\x8C';
    case 0x9E: return '\x8E';
    case 0xFF: return '\x9F';
    default: return c;
    }
}

}  // namespace

zstring upper_case_title(const zstring& title)
{
    std::string bytes = title.str();
    if (!is_ascii(bytes)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
        if (!utf8.hasError())
            return zstring(text.toUpper().toStdString());
    }
    for (char& c : bytes)
        c = upper_cp1252(c);
    return zstring(std::move(bytes));
}
