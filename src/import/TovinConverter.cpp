#include "TovinConverter.h"

#include <string>

namespace {

const char* const bold = "B";

// Pages made on Linux end their lines with a lone line feed; such a line
// feed counts as a carriage return and line feed pair, so the page keeps the
// line structure it would have with Windows line ends.
void windows_line_ends(zstring& text)
{
    const std::string& in = text.str();
    std::size_t lone = 0;
    for (std::size_t i = 0; i < in.size(); ++i)
        if (in[i] == '\n' && (i == 0 || in[i - 1] != '\r'))
            ++lone;
    if (lone == 0)
        return;
    std::string out;
    out.reserve(in.size() + lone);
    for (std::size_t i = 0; i < in.size(); ++i) {
        if (in[i] == '\n' && (i == 0 || in[i - 1] != '\r'))
            out += '\r';
        out += in[i];
    }
    text = zstring(out);
}

}  // namespace

int TovinConverter::open_input(const File& page, zstring& message)
{
    input_ = page;
    message.clear();
    if (input_.name().empty() || !file_exists(input_.name())) {
        message = "File Not Found.";
        return 0;
    }
    input_.close();
    bold_text_ = BoldText();
    const std::fstream& stream = input_.open(std::ios::in);
    if (stream.fail()) {
        message = "Unable to open file for reading.";
        return 0;
    }
    return 1;
}

int TovinConverter::read_record(NameTaggedRecord& record, zstring& scratch)
{
    scratch.clear();
    std::fstream* is = input_.stream();
    if (!is || !stream_ok(*is))
        return 0;
    scratch = read_title(*is);
    if (!stream_ok(*is))
        return 0;
    record.set("TITLE", scratch);
    scratch = read_content(*is);
    if (!stream_ok(*is))
        return 0;
    record.set("CONTENT", scratch);
    scratch.clear();
    return 1;
}

zstring TovinConverter::read_title(std::istream& is)
{
    htmlBlock block;
    if (!find_block(bold, is, block))
        return zstring();
    zstring title = block.inner_text;
    windows_line_ends(title);
    title.mkwhite();
    title.replace("  ", " ");
    title = strip_tags(title, open_delimiter_[0], close_delimiter_[0]);
    title.strip(strip_both, ' ');
    title.to_upper();
    return title;
}

zstring TovinConverter::read_content(std::istream& is)
{
    const std::streamoff start = is.tellg();
    htmlTag tag;
    while (stream_ok(is)) {
        // A tag cut off by the end of the file is part of the last recipe.
        if (read_next_tag(is, tag) && stream_ok(is) && is_element(tag, bold) && begins_recipe(is))
            return extract_content(is, start, tag.position);
    }
    if (is.bad())
        return zstring();
    // The last recipe runs to the end of the file.
    is.clear();
    is.seekg(0, std::ios::end);
    return extract_content(is, start, is.tellg());
}

zstring TovinConverter::extract_content(std::istream& is, std::streamoff start, std::streamoff end)
{
    zstring text;
    if (!read_span(is, text, start, end))
        is.seekg(end);
    windows_line_ends(text);
    text.replace("\r", "\n");
    text.replace("\n\n", "@BOO");
    text.replace("  ", " ");
    text = strip_tags(text, open_delimiter_[0], close_delimiter_[0]);
    text.mkwhite();
    text.replace("@BOO", "<BR>");
    return "<P>" + text + "</P>";
}

bool TovinConverter::begins_recipe(std::istream& is)
{
    const std::streamoff text_start = is.tellg();
    const bool known = bold_text_.from >= 0 && bold_text_.from <= text_start &&
                       (bold_text_.close < 0 || text_start <= bold_text_.close);
    if (!known) {
        bold_text_ = BoldText();
        bold_text_.from = text_start;
        zstring text;
        if (find_text(is, open_delimiter_ + "/" + bold + close_delimiter_, bold_text_.close)) {
            read_span(is, text, text_start, bold_text_.close);
            const unsigned colon = text.find_last(':');
            if (colon != zstring::npos)
                bold_text_.last_colon = text_start + colon;
        } else {
            bold_text_.close = -1;
            if (is.bad())
                return true;
            is.clear();
        }
    }
    if (bold_text_.close < 0 || bold_text_.last_colon < text_start)
        return true;
    if (!known)
        is.seekg(text_start);
    return false;
}
