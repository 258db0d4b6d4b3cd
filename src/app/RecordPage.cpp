/*
 * Builds the viewer's HTML pages by plain string concatenation. There is a fixed start page, whose
 * small print depends on whether the library is empty, and one page per record. Two constant error
 * pages are defined here for callers to show when a recipe or a book cannot be had.
 */
#include "RecordPage.h"

#include "BrowserExport.h"
#include "SearchWords.h"

const char* const recipe_not_available_page = "<HTML> <BODY> <b><i>Error: </i>Recipe not available.</b></BODY> </HTML>";
const char* const book_not_loaded_page = "<HTML> <BODY> <b>Error: <i>Book not loaded.</i></b></BODY> </HTML>";

zstring BuildWelcomePage(bool empty_library)
{
    zstring page("<HTML><BODY>");
    page += "<CENTER>";
    page += "<FONT size=\"+3\">";
    page += "Kitchenry";
    page += "</FONT>";
    page += "<FONT size=\"2\">";
    page += " [tm]";
    page += "</FONT>";
    page += "<BR><i>Version 1.3</i>";
    page += "<BR>";
    page += "<FONT size=\"+1\">";
    page += "<BR><B>Additional Recipies Available At</B><BR>";
    // The two links are built by WebLink from the site constants.
    page += WebLink(partner_site_address, partner_site_name);
    page += "<BR>";
    page += WebLink(maker_site_address, maker_site_name);
    page += "</FONT>";
    page += "<BR>";
    page += "<FONT size=\"-1\">";
    if (empty_library)
        page += "<BR><FONT size=\"3\"><B>Your library has no books yet.</B><BR>"
                "To add one, choose <B>File &gt; Import...</B> and pick a book file<BR>"
                "(named after its title and picture number, like Soups_0).</FONT><BR>"
                "Collection makers build books from recipe pages with the developer tools<BR>"
                "or with the book tool: kitchenry-book convert PAGE BOOK.<BR>";
    else
        page += "<BR>Pick a book on the left, then a recipe above.<BR>";
    page += "Kitchenry and its recipe collections are protected by copyright.";
    page += "</FONT>";
    page += "</CENTER>";
    page += "</BODY></HTML>";
    return page;
}

zstring RecordToHtml(const NameTaggedRecord& record)
{
    // Each field starts as this error text, which stays on the page wherever get does not replace
    // it.
    const char* const missing = "Error: Field not found!";
    zstring title(missing);
    record.get("TITLE", title);
    zstring body(missing);
    // The marked copy written by HighlightWords is preferred. When get reports it absent with a
    // negative result, the plain CONTENT is used instead.
    if (record.get(highlight_field, body) < 0)
        record.get("CONTENT", body);

    zstring page("<HTML><BODY>");
    page += "<b>";
    page += title;
    page += "</b>";
    page += body;
    page += "</BODY></HTML>";
    return page;
}
