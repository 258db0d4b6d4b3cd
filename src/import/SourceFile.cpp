/*
 * Opens an input file for a reader that reads through QFile, with a separate message for a missing
 * file and for one that won't open.
 */
#include "SourceFile.h"

bool open_source_file(const File& input, QFile& file, zstring& message)
{
    message.clear();
    // Closed first, so a failed open leaves no earlier file readable.
    file.close();
    if (!file_exists(input.name())) {
        message = "File Not Found.";
        return false;
    }
    file.setFileName(QString::fromStdString(input.name().str()));
    if (!file.open(QIODevice::ReadOnly)) {
        message = "Unable to open file for reading.";
        return false;
    }
    return true;
}
