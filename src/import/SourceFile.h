// Opening the input file of a reader that reads through Qt's devices.
#pragma once

#include "file.h"
#include "zstring.h"

#include <QFile>

// Opens the regular file for reading; false with "File Not Found." (also
// for a folder, FIFO or device in its place) or "Unable to open file for
// reading." in the message.
bool open_source_file(const File& input, QFile& file, zstring& message);
