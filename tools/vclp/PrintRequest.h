// The request file the program hands over: either one name-tagged record in
// stream form, with the recipe's TITLE and its CONTENT as wrapped plain
// text, or a cookbook request.
#pragma once

#include "CookbookRequest.h"
#include "RecipePrinter.h"

struct DriverRequest {
    bool is_cookbook = false;
    PrintRequest recipe;
    CookbookRequest cookbook;
};

enum class RequestStatus { ok, unreadable, damaged };

// A request that cannot be read in full, a recipe's that holds neither TITLE
// nor CONTENT, or a cookbook's with fewer recipes than it names, is damaged.
RequestStatus read_request(const QByteArray& path, DriverRequest& request);
