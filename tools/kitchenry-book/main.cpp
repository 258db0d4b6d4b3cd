/*
 * The program entry point. It dispatches on the first argument to a command from the table and
 * passes it the remaining arguments. The file also holds the shared helpers for usage errors,
 * flags and record numbers, and an unknown or missing command prints the usage text and exits with
 * 2.
 */
#include "commands.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

int usage_error()
{
    std::fprintf(stderr, "usage: kitchenry-book COMMAND ARGUMENTS\n\ncommands:\n");
    for (const Command& command : commands())
        std::fprintf(stderr, "  %s %s\n      %s\n", command.name, command.usage, command.summary);
    return 2;
}

bool take_flag(Arguments& args, const std::string& flag)
{
    // std::remove moves every copy of the flag to the end and erase drops them. A flag given twice
    // is therefore taken out entirely and counts as one.
    const auto end = std::remove(args.begin(), args.end(), flag);
    const bool found = end != args.end();
    args.erase(end, args.end());
    return found;
}

bool record_number(const std::string& text, unsigned& number)
{
    // Nine digits at most keeps the value below 10^9, so it fits an unsigned and stoul cannot
    // throw.
    if (text.empty() || text.size() > 9 || text.find_first_not_of("0123456789") != std::string::npos)
        return false;
    number = static_cast<unsigned>(std::stoul(text));
    return true;
}

int main(int argc, char** argv)
{
    if (argc < 2)
        return usage_error();
    for (const Command& command : commands())
        if (std::strcmp(command.name, argv[1]) == 0)
            return command.run(Arguments(argv + 2, argv + argc));
    return usage_error();
}
