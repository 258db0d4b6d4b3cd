// The cookbook as an EPUB 3 book for tablets and e-readers.
#pragma once

#include "Cookbook.h"

class CookbookSource;

// See write_cookbook. The recipes go into the book in groups, one XHTML file
// per group, each recipe a section with its title as a heading; the
// navigation document lists them all.
CookbookResult write_epub_cookbook(const QString& path, const CookbookSource& source, const CookbookInfo& info,
                                   const CookbookProgress& progress, QString& error);
