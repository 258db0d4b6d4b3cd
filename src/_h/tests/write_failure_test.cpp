// Why a file could not be written, in the user's words.
#include "write_failure.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(WriteFailure, NamesTheCauseInTheUsersWords)
{
    const struct {
        int error;
        const char* words;
    } cases[] = {
        {ENOSPC, "There is no space left on the disk."},
        {EDQUOT, "Your share of the disk is used up."},
        {EACCES, "You have no permission to write in that folder."},
        {EROFS, "That folder is on a disk that cannot be written to."},
        {ENOENT, "That folder does not exist (any more)."},
        {EFBIG, "The file would be larger than the system allows."},
        {EEXIST, "Something that is not a file is in the way."},
        {EIO, "The disk reported an error."},
        {0, "The file could not be written."},
    };
    // Each listed errno gives a fixed sentence, and 0 gives the general one.
    for (const auto& c : cases)
        EXPECT_EQ(write_failure(c.error), c.words) << c.error;
    // ELOOP is not in the table; its text comes from the system, so only the final period is
    // checked.
    EXPECT_EQ(write_failure(ELOOP).back(), '.') << "the system's own words for the rest";
}

}  // namespace
