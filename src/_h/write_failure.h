// Why a file could not be written, in the user's words, from the system's
// error.
#pragma once

#include <string>

// A sentence for an errno value: "There is no space left on the disk.",
// "You have no permission to write in that folder.", "That folder does not
// exist (any more)." and the like; the system's own text for the rarer ones.
std::string write_failure(int error_number);
