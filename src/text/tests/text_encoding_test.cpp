// Telling UTF-8 from Windows-1252 as the window's decoder does, and the
// search words written in either.
#include "text_encoding.h"
#include "word_pattern.h"

#include <gtest/gtest.h>

#include <QStringDecoder>

#include <cstdint>
#include <string>

namespace {

bool decoder_accepts(const std::string& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
    return !utf8.hasError();
}

TEST(TextEncoding, ValidUtf8AgreesWithTheDecoder)
{
    // Edges of every sequence length, and random runs of the bytes where
    // the rules sit.
    const std::string cases[] = {
        "",          "plain text",   "cr\xc3\xa8me",  "cr\xe8me",      "\xc0\x80",     "\xc1\xbf",
        "\xc2\x80",  "\xe0\x9f\xbf", "\xe0\xa0\x80",  "\xed\x9f\xbf",  "\xed\xa0\x80", "\xef\xbf\xbf",
        "\xf0\x8f\xbf\xbf", "\xf0\x90\x80\x80", "\xf4\x8f\xbf\xbf", "\xf4\x90\x80\x80", "\xf5\x80\x80\x80",
        "\xc3",      "\xe2\x82",     "abcdefgh\xc3",  "\x80",          "\xff",
    };
    for (const std::string& bytes : cases)
        EXPECT_EQ(is_valid_utf8(bytes), decoder_accepts(bytes)) << bytes;

    const unsigned char alphabet[] = {'a', 0x80, 0x8f, 0x90, 0x9f, 0xa0, 0xbf, 0xc2, 0xdf, 0xe0, 0xed, 0xef, 0xf0, 0xf4, 0xf5};
    std::uint32_t state = 7;
    for (int round = 0; round < 20000; ++round) {
        std::string bytes;
        for (int i = round % 13; i > 0; --i) {
            state = state * 1103515245u + 12345u;
            bytes += static_cast<char>(alphabet[(state >> 16) % sizeof alphabet]);
        }
        ASSERT_EQ(is_valid_utf8(bytes), decoder_accepts(bytes)) << round;
    }
}

TEST(TextEncoding, EveryWindows1252ByteRoundTrips)
{
    for (unsigned b = 0; b < 256; ++b) {
        unsigned char back = 0;
        ASSERT_TRUE(windows1252_byte(windows1252_char(static_cast<unsigned char>(b)), back)) << b;
        EXPECT_EQ(back, b);
    }
    unsigned char byte = 0;
    EXPECT_TRUE(windows1252_byte(U'€', byte));
    EXPECT_EQ(byte, 0x80);
    EXPECT_FALSE(windows1252_byte(U'ā', byte));
}

TEST(WordPattern, FindsWordsAsTheTextsEncodingWritesThem)
{
    using E = TextEncoding;
    const struct {
        const char* word;
        E encoding;
        bool ignore_case;
        const char* text;
        std::size_t found;
    } cases[] = {
        {"crème", E::utf8, false, "la crème", 3},
        {"crème", E::utf8, false, "la cr\xe8me", std::string::npos},
        {"crème", E::windows1252, false, "la cr\xe8me", 3},
        {"crème", E::windows1252, false, "la cr\xc3\xa8me", std::string::npos},
        {"crème", E::windows1252, false, "CR\xc8ME", std::string::npos},
        {"crème", E::windows1252, true, "CR\xc8ME", 0},
        {"crème", E::utf8, true, "CRÈME", 0},
        {"CRÈME", E::utf8, true, "crème", 0},
        {"œuf", E::windows1252, true, "\x8c" "UF", 0},  // Œ sits at 0x8C, œ at 0x9C
        {"ÿ", E::windows1252, true, "\x9f", 0},          // Ÿ
        {"ÿ", E::utf8, true, "Ÿ", 0},                    // both cases are two bytes, both bytes differ
        {"ÿ", E::utf8, true, "\xc5\xbf", std::string::npos},  // ſ: bytes of ÿ and Ÿ mixed
        {"Straße", E::utf8, true, "STRASSE", std::string::npos},
        {"ı", E::utf8, true, "I", std::string::npos},   // cases of different sizes stay apart
        {"ā", E::windows1252, false, "\xe2", std::string::npos},  // the code page has no ā
        {"salt", E::windows1252, true, "SALT", 0},
        {"salt", E::utf8, false, "SALT", std::string::npos},
        {"\xc1", E::utf8, true, "\xe1\xc1", 1},         // not UTF-8: bytes as they are
        {"", E::utf8, false, "x", std::string::npos},
    };
    for (const auto& c : cases)
        EXPECT_EQ(WordPattern(c.word, c.encoding, c.ignore_case).find(c.text), c.found)
            << c.word << " in " << c.text << " ignore case " << c.ignore_case;

    const WordPattern butter("Butter", E::utf8, true);
    EXPECT_EQ(butter.find("butter and BUTTER", 1), 11u);
    EXPECT_EQ(butter.find("butter", 7), std::string::npos);
}

}  // namespace
