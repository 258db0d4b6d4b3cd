// The commands of kitchenry-book. Each takes the arguments after its name and
// returns the process exit status: 0 done, 1 failed (a line on stderr),
// 2 wrong usage.
#pragma once

#include <string>
#include <vector>

using Arguments = std::vector<std::string>;

struct Command {
    const char* name;
    const char* usage;  // the arguments, as shown in the usage text
    const char* summary;
    int (*run)(const Arguments& args);
};

// Every command, in the order the usage text lists them.
const std::vector<Command>& commands();

int usage_error();
// Takes every `flag` out of the arguments; whether there was one.
bool take_flag(Arguments& args, const std::string& flag);
// A record number as the commands take it: 0 first, digits only.
bool record_number(const std::string& text, unsigned& number);
