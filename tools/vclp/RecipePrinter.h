// Lays a print request out on paper.
#pragma once

#include "PrintRequest.h"

class QPrinter;

// The title in bold on the first page, then the lines in a fixed-width font,
// as many pages as they need, each numbered at its foot. Lines too wide for
// the paper, the title included, are broken into pieces that fit: at a space
// where there is one, else inside the word. False when the printer could not be
// opened or reported an error.
bool print_request(QPrinter& printer, const PrintRequest& request);
