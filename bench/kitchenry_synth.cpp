// kitchenry-synth BOOK [COUNT]: writes the synthetic benchmark book.
#include "synthetic_book.h"

#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv)
{
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: kitchenry-synth BOOK [COUNT]\n  writes a book of COUNT (default %u) synthetic recipes\n",
                     synthetic_recipe_count);
        return 2;
    }
    unsigned count = synthetic_recipe_count;
    if (argc == 3) {
        char* end = nullptr;
        const unsigned long value = std::strtoul(argv[2], &end, 10);
        if (*argv[2] == '\0' || *end != '\0' || value > 10000000ul) {
            std::fprintf(stderr, "kitchenry-synth: %s: not a recipe count\n", argv[2]);
            return 2;
        }
        count = static_cast<unsigned>(value);
    }
    zstring message;
    if (!write_synthetic_book(argv[1], count, message)) {
        std::fprintf(stderr, "kitchenry-synth: %s: %s\n", argv[1], message.c_str());
        return 1;
    }
    return 0;
}
