// Recipe titles in capitals, in the letters of the title's own encoding.
#pragma once

#include "zstring.h"

// Bytes that form valid UTF-8 are upper-cased as Unicode text ("Crème" gives
// "CRÈME"); anything else as Windows-1252, byte for byte, so the title keeps
// its encoding and its length.
zstring upper_case_title(const zstring& title);
