// The browser export file "Kitchenry.HTML", through which the browser prints
// or mails the shown page, and the program's fixed web pages.
#pragma once

#include "zstring.h"

extern const char* const maker_site_name;
extern const char* const maker_site_address;
extern const char* const partner_site_name;
extern const char* const partner_site_address;
extern const char* const other_product_name;
extern const char* const other_product_address;
extern const char* const help_page_address;

extern const char* const browser_export_refused_message;

// An HTML link to a web page, as the start page and the footer show them.
zstring WebLink(const char* address, const char* text);

// The block that follows a recipe's page in the export file.
zstring BrowserExportFooter();

// The page with a declaration of the character set its bytes are in (UTF-8
// when they are valid UTF-8, else Windows-1252), just after its "<HTML>".
zstring DeclareCharacterSet(const zstring& page);

// Replaces "Kitchenry.HTML" in the temporary directory with the page (its
// character set declared) and, when asked, the footer; path receives the
// file's path. False when the temporary directory is refused (the page then
// goes nowhere that others could read) or the file could not be written; an
// old file is then left whole.
bool WriteBrowserExport(const zstring& page_html, bool with_footer, zstring& path);
