/*
 * Makes bytes UTF-8. append_as_utf8 keeps each well-formed UTF-8 sequence and sends every other
 * byte through one per-byte step, as append_windows1252_as_utf8 sends all of them; that step keeps
 * ASCII and maps the rest as Windows-1252.
 */
#include "Utf8Text.h"

#include "text_encoding.h"

namespace {

void append_windows1252(std::string& out, unsigned char byte)
{
    if (byte < 0x80)
        out += static_cast<char>(byte);
    else
        append_utf8(out, windows1252_char(byte));
}

}  // namespace

void append_windows1252_as_utf8(std::string& out, std::string_view bytes)
{
    for (const char c : bytes)
        append_windows1252(out, static_cast<unsigned char>(c));
}

void append_as_utf8(std::string& out, std::string_view bytes)
{
    if (is_valid_utf8(bytes)) {
        out += bytes;
        return;
    }
    for (std::size_t i = 0; i < bytes.size();) {
        const auto lead = static_cast<unsigned char>(bytes[i]);
        const std::size_t length = utf8_sequence_length(lead);
        // A sequence that is cut by the end or malformed counts as one byte: a final 0xE9 (length
        // 3, one byte left) is mapped as Windows-1252, and the scan moves on one byte.
        if (length > 0 && i + length <= bytes.size() && is_valid_utf8(bytes.substr(i, length))) {
            out += bytes.substr(i, length);
            i += length;
        } else {
            append_windows1252(out, lead);
            ++i;
        }
    }
}

std::size_t utf8_sequence_length(unsigned char lead)
{
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    if (lead >= 0xE0)
        return lead <= 0xEF ? 3 : 0;
    // Continuation bytes 0x80–0xBF, 0xC0, 0xC1 and 0xF5 upward give 0.
    return lead >= 0xC2 ? 2 : 0;
}
