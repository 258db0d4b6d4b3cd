#include "html_text.h"

#include <string>

zstring remove_between(const zstring& text, char open, char close)
{
    const std::string& in = text.str();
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
