/*
 * Turns an errno value from a failed write into a sentence for the user: the usual causes get
 * wording of their own, zero gets a general sentence, and any other value gets the system's
 * strerror text with a full stop.
 */
#include "WriteFailure.h"

#include <cerrno>
#include <cstring>

QString write_failure(int error_number)
{
    switch (error_number) {
    case ENOSPC:
        return QStringLiteral("There is no space left on the disk.");
    case EDQUOT:
        return QStringLiteral("Your share of the disk is used up.");
    case EACCES:
    case EPERM:
        return QStringLiteral("You have no permission to write in that folder.");
    case EROFS:
        return QStringLiteral("That folder is on a disk that cannot be written to.");
    case ENOENT:
    case ENOTDIR:
        return QStringLiteral("That folder does not exist (any more).");
    case EISDIR:
        return QStringLiteral("A folder of that name is in the way.");
    case EFBIG:
        return QStringLiteral("The file would be larger than the system allows.");
    case ENAMETOOLONG:
        return QStringLiteral("The file name is too long.");
    case EIO:
        return QStringLiteral("The disk reported an error.");
    // Zero names no reason, so a general sentence stands in for strerror's text.
    case 0:
        return QStringLiteral("The file could not be written.");
    default:
        break;
    }
    return QString::fromLocal8Bit(std::strerror(error_number)) + QLatin1Char('.');
}
