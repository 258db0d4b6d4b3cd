/*
 * Strips HTML at the byte level. remove_between keeps the bytes outside open/close runs, and
 * remove_script_elements cuts out each element that script_element_end recognises.
 */
#include "html_text.h"

#include <string>

zstring remove_between(const zstring& text, char open, char close)
{
    const std::string& in = text.str();
    // Dropping bytes can only shorten the text, so the buffer is sized to the input and shrunk to
    // the bytes written.
    std::string out(in.size(), ' ');
    char* to = &out[0];
    bool skipping = false;
    for (const char c : in) {
        if (c == open)
            skipping = true;
        else if (c == close)
            skipping = false;
        else if (!skipping)
            *to++ = c;
    }
    out.resize(static_cast<std::size_t>(to - out.data()));
    return zstring(std::move(out));
}

zstring remove_script_elements(const zstring& text)
{
    const std::string& in = text.str();
    std::size_t open = in.find('<');
    std::size_t end = 0;
    // The first pass only looks for the first element, so text that has none is returned as it is,
    // without a copy.
    while (open != std::string::npos && !(end = script_element_end(in.data(), in.size(), open)))
        open = in.find('<', open + 1);
    if (open == std::string::npos)
        return text;
    std::string out;
    out.reserve(in.size());
    std::size_t copied = 0;
    while (open != std::string::npos) {
        end = script_element_end(in.data(), in.size(), open);
        if (end) {
            out.append(in, copied, open - copied);
            copied = end;
            // The search resumes after the removed element, so a "<" inside it is never taken for
            // a new element.
            open = in.find('<', end);
        } else {
            open = in.find('<', open + 1);
        }
    }
    out.append(in, copied, std::string::npos);
    return zstring(std::move(out));
}
