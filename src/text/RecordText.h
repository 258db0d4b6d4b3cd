// How record bytes, which carry no character set, become text on screen and
// paper.
#pragma once

#include "zstring.h"

#include <QString>

// Bytes that form valid UTF-8 are decoded as UTF-8, anything else as
// Windows-1252. Each of the five bytes that code page leaves undefined stands
// for the control character of the same number.
QString display_text(const zstring& bytes);
// Whether display_text reads the bytes as UTF-8.
bool is_utf8(const zstring& bytes);
