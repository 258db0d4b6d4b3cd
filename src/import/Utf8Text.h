// Bytes of unknown encoding made UTF-8, as the window tells encodings
// apart: what is valid UTF-8 stays, anything else is Windows-1252.
#pragma once

#include <string>
#include <string_view>

// Every byte as the Windows-1252 character it stands for.
void append_windows1252_as_utf8(std::string& out, std::string_view bytes);
// Valid UTF-8 sequences as they are, every other byte as Windows-1252.
void append_as_utf8(std::string& out, std::string_view bytes);
// The length of the UTF-8 sequence a byte starts; 0 for no lead byte.
std::size_t utf8_sequence_length(unsigned char lead);
