#include "BookImages.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// The pictures live in a static library, whose resources register only
// when asked to: a lost registration shows as no pictures at all.
TEST(BookImages, EveryIconNumberHasADistinctPictureAlsoAtPrintSize)
{
    ASSERT_GE(book_image_count(), 16);
    std::set<size_t> distinct;
    for (int n = 0; n < book_image_count(); ++n) {
        const QImage image = book_image(n);
        ASSERT_FALSE(image.isNull()) << n;
        EXPECT_EQ(book_print_image(n).size(), QSize(512, 512)) << "printed sharp: " << n;
        distinct.insert(qHashBits(image.constBits(), static_cast<size_t>(image.sizeInBytes())));
    }
    EXPECT_EQ(distinct.size(), static_cast<std::size_t>(book_image_count()));
    EXPECT_TRUE(book_image(-1).isNull());
    EXPECT_TRUE(book_image(book_image_count()).isNull());
    EXPECT_TRUE(book_print_image(book_image_count()).isNull());
}

}  // namespace
