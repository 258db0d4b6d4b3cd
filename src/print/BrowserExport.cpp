/*
 * Builds the page handed to the browser and writes it to "Kitchenry.HTML" in the temporary
 * directory. The page is the given HTML, an optional footer of links, and a character-set meta tag
 * chosen by whether the bytes are valid UTF-8. The link constants and the refusal message are kept
 * here for the rest of the program.
 */
#include "BrowserExport.h"

#include "RecordText.h"
#include "file.h"

const char* const maker_site_name = "Velm Software";
const char* const maker_site_address = "https://www.velm.example.com/";
const char* const partner_site_name = "Tovin Recipes";
const char* const partner_site_address = "https://www.tovin.example.com/";
const char* const other_product_name = "Ferlo";
const char* const other_product_address = "https://www.velm.example.com/ferlo/";
const char* const help_page_address = "https://www.velm.example.com/kitchenry/help/";

const char* const browser_export_refused_message =
    "Unable to browse active title. Please check web-site for updated software version.";

zstring WebLink(const char* address, const char* text)
{
    return zstring("<A HREF=\"") + address + "\">" + text + "</A>";
}

namespace {

const char* const export_file_name = "Kitchenry.HTML";

// The File's naming rule decides whether a path is accepted.
bool accepted_path(const zstring& directory, zstring& path)
{
    // An empty temporary directory is refused outright.
    if (directory.empty())
        return false;
    File file;
    // The File decides whether the joined name is acceptable. The path handed back is the name the
    // File holds, not the joined string.
    if (!file.set_name(directory + "\\" + export_file_name))
        return false;
    path = file.name();
    return true;
}

}  // namespace

zstring DeclareCharacterSet(const zstring& page)
{
    // The bytes are left as they are; the browser is told how to read them,
    // as the window reads them.
    const zstring declaration = zstring("<META http-equiv=\"Content-Type\" content=\"text/html; charset=") +
                                (is_utf8(page) ? "utf-8" : "windows-1252") + "\">";
    // Only a page that starts with "<HTML>" gets the tag inside it. "<HTML><BODY>" becomes
    // "<HTML>", the tag, then "<BODY>". Any other page gets the tag in front.
    const unsigned html = page.find("<HTML>", 0, 1);
    if (html == 0)
        return page.substr(0, 6) + declaration + page.substr(6, zstring::npos);
    return declaration + page;
}

zstring BrowserExportFooter()
{
    zstring footer("<CENTER><BR><HR><BR><i>");
    footer += "Kitchenry and this recipe collection are copyright by their makers. All rights reserved.";
    footer += "<BR>";
    footer += "For more information visit ";
    footer += WebLink(maker_site_address, maker_site_name);
    footer += " and ";
    footer += WebLink(partner_site_address, partner_site_name);
    footer += ".";
    footer += "<BR>";
    footer += "Printed for personal use only.";
    footer += "</i></CENTER>";
    return footer;
}

bool WriteBrowserExport(const zstring& page_html, bool with_footer, zstring& path)
{
    if (!accepted_path(temporary_directory(), path))
        return false;
    zstring content = page_html;
    // The footer is added before the character set is chosen, so its bytes count in the UTF-8
    // check too.
    if (with_footer)
        content += BrowserExportFooter();
    // The whole file is replaced in one step, so a failed write leaves the old one whole.
    return write_file_atomically(path, DeclareCharacterSet(content).str());
}
