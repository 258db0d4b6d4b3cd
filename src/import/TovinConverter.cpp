#include "TovinConverter.h"

#include "TitleCase.h"
#include "html_text.h"

#include <utility>
#include <filesystem>
#include <string>

namespace {

const char* const bold = "B";

bool is_white(int c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

bool is_script(const htmlTag& tag)
{
    return htmlParser::is_element(tag, "SCRIPT") || htmlParser::is_element(tag, "STYLE");
}

// Pages made on Linux end their lines with a lone line feed; such a line
// feed counts as a carriage return and line feed pair, so the page keeps the
// line structure it would have with Windows line ends.
void windows_line_ends(zstring& text)
{
    const std::string& in = text.str();
    std::string out;
    bool changed = false;
    std::size_t copied = 0;
    for (std::size_t lf = in.find('\n'); lf != std::string::npos; lf = in.find('\n', lf + 1)) {
        if (lf > 0 && in[lf - 1] == '\r')
            continue;
        if (!changed)
            out.reserve(in.size() + in.size() / 16);
        changed = true;
        out.append(in, copied, lf - copied);
        out += '\r';
        copied = lf;
    }
    if (!changed)
        return;
    out.append(in, copied, std::string::npos);
    text = zstring(std::move(out));
}

}  // namespace

int TovinConverter::open_input(const File& page, zstring& message)
{
    input_ = page;
    message.clear();
    // A page that cannot be opened leaves nothing to read, not the page
    // opened before.
    input_stream_.close();
    bold_text_ = BoldText();
    page_size_ = 0;
    if (input_.name().empty() || !file_exists(input_.name())) {
        message = "File Not Found.";
        return 0;
    }
    input_stream_.open(input_.name());
    if (input_stream_.fail()) {
        message = "Unable to open file for reading.";
        return 0;
    }
    std::error_code ec;
    const auto size = std::filesystem::file_size(input_.name().str(), ec);
    page_size_ = ec ? 0 : static_cast<std::streamoff>(size);
    return 1;
}

std::streamoff TovinConverter::bytes_read()
{
    if (!stream_ok(input_stream_))
        return page_size_;
    const std::streamoff position = input_stream_.tellg();
    return position < 0 ? page_size_ : position;
}

int TovinConverter::read_record(NameTaggedRecord& record, zstring& scratch)
{
    scratch.clear();
    if (!stream_ok(input_stream_))
        return 0;
    scratch = read_title(input_stream_);
    if (!stream_ok(input_stream_))
        return 0;
    record.set("TITLE", scratch);
    scratch = read_content(input_stream_);
    if (!stream_ok(input_stream_))
        return 0;
    record.set("CONTENT", scratch);
    // Let go, not only emptied (an emptied string keeps its room): a huge
    // recipe is not kept twice.
    const zstring let_go(std::move(scratch));
    return 1;
}

bool TovinConverter::to_next_bold_tag(std::istream& is)
{
    std::streambuf* buf = is.rdbuf();
    while (skip_to(open_delimiter_[0], is)) {
        const std::streamoff position = is.tellg();
        buf->sbumpc();
        // The element's name, up to a byte that cannot be part of one.
        std::string name;
        int c = buf->sgetc();
        while (name.size() < 7 && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) {
            name += static_cast<char>(c >= 'a' ? c - 'a' + 'A' : c);
            c = buf->snextc();
        }
        const bool ends_name = c == '>' || is_white(c) || c == '/';
        if (name == bold && c != '/' && ends_name) {
            is.seekg(position);
            return true;
        }
        std::streamoff close;
        if ((name == "SCRIPT" || name == "STYLE") && ends_name) {
            if (!find_text(is, zstring(("</" + name).c_str()), close))
                return false;
        } else {
            is.seekg(position + 1);
        }
    }
    return false;
}

zstring TovinConverter::read_title(std::istream& is)
{
    htmlBlock block;
    if (!to_next_bold_tag(is) || !find_block(bold, is, block))
        return zstring();
    zstring title = remove_script_elements(block.inner_text);
    windows_line_ends(title);
    title.mkwhite();
    title.replace("  ", " ");
    title = strip_tags(title, open_delimiter_[0], close_delimiter_[0]);
    title.strip(strip_both, ' ');
    return upper_case_title(title);
}

zstring TovinConverter::read_content(std::istream& is)
{
    const std::streamoff start = is.tellg();
    htmlTag tag;
    while (stream_ok(is)) {
        // A tag cut off by the end of the file is part of the last recipe.
        if (!read_next_tag(is, tag) || !stream_ok(is))
            continue;
        std::streamoff close;
        if (is_script(tag))
            find_text(is, open_delimiter_ + "/" + tag.name, close);
        else if (is_element(tag, bold) && begins_recipe(is))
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
    text = remove_script_elements(text);
    windows_line_ends(text);
    text.replace("\r", "\n");
    text.replace("\n\n", "@BOO");
    text.replace("  ", " ");
    // strip_tags has blanked the control bytes already.
    text = strip_tags(text, open_delimiter_[0], close_delimiter_[0]);
    text.replace("@BOO", "<BR>");
    // One paragraph, built in one piece: a huge recipe is copied once.
    std::string paragraph;
    paragraph.reserve(text.length() + 7);
    paragraph += "<P>";
    paragraph += text.str();
    paragraph += "</P>";
    return zstring(std::move(paragraph));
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
