// The cookbook as a PDF file, with links from the contents to the recipes.
#pragma once

#include "Cookbook.h"

class CookbookSource;

// See write_cookbook.
CookbookResult write_pdf_cookbook(const QString& path, const CookbookSource& source, const CookbookInfo& info,
                                  const CookbookProgress& progress, QString& error);
