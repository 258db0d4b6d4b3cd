/*
 * Sets the developer code of a program folder. The code is read twice from stdin, hidden on a
 * terminal, checked, then stored as a hash in the folder's program options. Finally the options
 * are read back and the code is checked against them the way the program checks it, and success is
 * reported only if that check passes.
 */
#include "Common.h"
#include "DeveloperCode.h"
#include "commands.h"

#include <cstdio>
#include <iostream>
#include <string>

#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

namespace {

// Reads one line after a prompt on stderr. On a terminal the typed code is
// not echoed; a pipe (as in tests) is simply read.
bool read_code(const char* prompt, std::string& code)
{
    std::fputs(prompt, stderr);
    std::fflush(stderr);
    termios saved{};
    // Echo is switched off only when stdin is a terminal whose settings could be read, so that the
    // saved settings exist to put back.
    const bool terminal = ::isatty(STDIN_FILENO) && ::tcgetattr(STDIN_FILENO, &saved) == 0;
    if (terminal) {
        termios quiet = saved;
        quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &quiet);
    }
    const bool ok = static_cast<bool>(std::getline(std::cin, code));
    if (terminal) {
        ::tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved);
        std::fputc('\n', stderr);
    }
    // Drops a trailing carriage return, as left by a CR LF line ending, so that two typings of the
    // same code compare equal.
    if (!code.empty() && code.back() == '\r')
        code.pop_back();
    return ok;
}

int fail(const std::string& why)
{
    std::fprintf(stderr, "kitchenry-book devcode: %s\n", why.c_str());
    return 1;
}

}  // namespace

int run_devcode(const Arguments& args)
{
    if (args.size() != 1)
        return usage_error();
    const std::string& folder = args[0];
    struct stat st;
    if (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        return fail(folder + " is not a folder");

    std::string code;
    std::string again;
    if (!read_code("New developer code: ", code) || !read_code("Type it again: ", again))
        return fail("no code was given");
    if (code.empty())
        return fail("the code must not be empty");
    if (code.find('\0') != std::string::npos)
        return fail("the code must not hold a zero byte");
    if (code != again)
        return fail("the two codes differ; nothing was changed");

    {
        // Kept in its own block so that this options object is gone before the same folder's
        // options are read back below.
        ProgramOptions options{zstring(folder)};
        options.options().set(developer_code_key, HashDeveloperCode(zstring(code)));
        if (!options.Save())
            return fail("could not write " + options.path().str());
    }
    // Read back as the program reads it: only a code it finds is changed.
    const ProgramOptions written{zstring(folder)};
    if (!CheckDeveloperCode(written.options(), zstring(code)))
        return fail("the new code could not be stored in " + written.path().str());
    std::printf("The developer code of %s is changed.\n", folder.c_str());
    return 0;
}
