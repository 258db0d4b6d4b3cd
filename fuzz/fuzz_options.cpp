// The options file over any bytes, loaded, changed and saved as a run of the
// program does; the next run must find exactly what was saved.
#include "Common.h"
#include "fuzz_input.h"

#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const zstring folder(fuzz_folder());
    write_fuzz_file(folder.str() + "/_optiond.dat", data, size);

    std::string saved;
    {
        ProgramOptions options(folder);
        NameTaggedRecord& record = options.options();
        // Every key has its value once loaded.
        if (record.item_count() % 2 != 0)
            std::abort();
        zstring hints;
        zstring colors;
        record.get("HINTS", hints);
        record.get("COLORS", colors);
        record.set("HINTS", hints.length() > 0 && hints[0] == '0' ? "0" : "1");
        record.set("COLORS", zstring(std::to_string(leading_number(colors.c_str()) & 0xFF).c_str()));
        saved = std::string(record.view().form());
    }
    ProgramOptions next(folder);
    if (next.options().view().form() != saved)
        std::abort();
    return 0;
}
