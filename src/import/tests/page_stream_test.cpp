/*
 * Checks that PageInputStream works like an istream over a file. It must seek to absolute and
 * end-relative positions, read chunks and single bytes, reach eof, and report failure before any
 * open and on a missing file.
 */
#include "PageInputStream.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <string>

TEST(PageInputStreamTest, SeeksAndReadsLikeTheFile)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("page.html").toStdString();
    std::string bytes;
    // Numbers with mixed separators make each 100-byte chunk distinct, so reading from a wrong
    // offset shows. The loop stops once the text passes 200000 bytes.
    for (unsigned i = 0; bytes.size() < 200000; ++i)
        bytes += std::to_string(i * 7919u) + (i % 3 ? " " : "\r\n");
    std::ofstream(path, std::ios::binary) << bytes;

    PageInputStream in;
    EXPECT_TRUE(in.fail()) << "no file open yet";
    in.open(path.c_str());
    ASSERT_FALSE(in.fail());

    // Forward inside the buffer, past it, back before it, and back again.
    const std::streamoff positions[] = {5, 70, 65530, 65540, 140000, 100, 131071, 131072, 0, 199990};
    for (const std::streamoff position : positions) {
        in.seekg(position);
        ASSERT_EQ(in.tellg(), position);
        std::string chunk(100, '\0');
        in.read(&chunk[0], 100);
        const std::string expected = bytes.substr(static_cast<std::size_t>(position), 100);
        ASSERT_EQ(chunk.substr(0, static_cast<std::size_t>(in.gcount())), expected) << position;
        // Near the end a read returns fewer than 100 bytes and sets failbit, so tellg is checked
        // only after full chunks.
        if (expected.size() == 100) {
            EXPECT_EQ(in.tellg(), position + 100);
        }
        // Clears the flags a short read left set, since a failed stream would ignore the next
        // seek.
        in.clear();
    }
    // An end-relative seek must land 10 bytes before the size.
    in.seekg(-10, std::ios::end);
    EXPECT_EQ(in.tellg(), static_cast<std::streamoff>(bytes.size() - 10));
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), bytes.substr(bytes.size() - 10));

    // Reading to the end byte by byte gives every byte once.
    in.clear();
    in.seekg(0);
    std::string all;
    char c;
    while (in.get(c))
        all += c;
    EXPECT_EQ(all, bytes);
    EXPECT_TRUE(in.eof());

    in.open((path + ".missing").c_str());
    EXPECT_TRUE(in.fail());
}
