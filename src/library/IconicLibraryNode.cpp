/*
 * Builds named library entries with an icon number; a book name and a collection name differ only
 * in the separator they hand to the shared base.
 */
#include "Common.h"

IconicLibraryNode::IconicLibraryNode(char separator_, const zstring& name_, int icon_number_)
    : separator(separator_), name(name_), icon_number(icon_number_)
{
}

IconicBookName::IconicBookName(const zstring& name_, int icon_number_)
    : IconicLibraryNode(book_name_separator, name_, icon_number_)
{
}

IconicCollectionName::IconicCollectionName(const zstring& name_, int icon_number_)
    : IconicLibraryNode(collection_name_separator, name_, icon_number_)
{
}
