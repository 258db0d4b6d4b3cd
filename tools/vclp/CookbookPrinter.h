// Prints a cookbook request, laid out as the cookbook's PDF is.
#pragma once

#include "CookbookRequest.h"

class QPrinter;

enum class CookbookPrinted { printed, cancelled, failed };

// With show_progress, a progress dialog follows the work. Its Cancel button
// stops the work only while the cookbook is being laid out: once painting
// begins, Qt's print engines hand whatever was painted to the printer when
// painting ends, so from then on the job runs to its end.
CookbookPrinted print_cookbook(QPrinter& printer, const CookbookRequest& request, bool show_progress);
