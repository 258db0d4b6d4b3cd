// The developer access code. Only salted hashes of it are kept: the options
// file may hold one under its own key, and the program holds the default's.
#pragma once

#include "name_tagged_record.h"
#include "zstring.h"

// The options key of a collection maker's own code. The program never writes
// it; kitchenry-book does.
extern const char* const developer_code_key;  // "DEVCODE"

// "salt:hexdigest" of SHA-256 over salt and code, with a fresh random salt.
zstring HashDeveloperCode(const zstring& code);
// False for a stored hash that is not in that form.
bool CodeMatchesHash(const zstring& code, const zstring& salted_hash);
// Checks the entered code against the options' own hash, or against the
// default code when the options hold none.
bool CheckDeveloperCode(const NameTaggedRecord& options, const zstring& entered);
