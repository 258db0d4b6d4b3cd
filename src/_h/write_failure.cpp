/*
 * Turns an errno value into one sentence for the user: common disk and folder errors get fixed
 * wording, and any other value falls back to the system's text.
 */
#include "write_failure.h"

#include <cerrno>
#include <cstring>

std::string write_failure(int error_number)
{
    switch (error_number) {
    case ENOSPC:
        return "There is no space left on the disk.";
    case EDQUOT:
        return "Your share of the disk is used up.";
    case EACCES:
    case EPERM:
        return "You have no permission to write in that folder.";
    case EROFS:
        return "That folder is on a disk that cannot be written to.";
    case ENOENT:
    case ENOTDIR:
        return "That folder does not exist (any more).";
    case EISDIR:
        return "A folder of that name is in the way.";
    case EEXIST:
        return "Something that is not a file is in the way.";
    case EFBIG:
        return "The file would be larger than the system allows.";
    case ENAMETOOLONG:
        return "The file name is too long.";
    case EIO:
        return "The disk reported an error.";
    // Zero gets a generic sentence instead of the system's no-error text.
    case 0:
        return "The file could not be written.";
    default:
        break;
    }
    // Adds a full stop to match the fixed sentences.
    return std::string(std::strerror(error_number)) + '.';
}
