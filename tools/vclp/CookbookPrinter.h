// Prints a cookbook request, laid out as the cookbook's PDF is.
#pragma once

#include "CookbookRequest.h"

class QPrinter;

enum class CookbookPrinted { printed, cancelled, failed };

// With show_progress, a progress dialog with a Cancel button follows the
// work; a cancelled job is aborted, so nothing of it is printed.
CookbookPrinted print_cookbook(QPrinter& printer, const CookbookRequest& request, bool show_progress);
