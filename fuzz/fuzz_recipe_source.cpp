// Any bytes read as an import reads a file of unknown kind: every format
// whose check holds is tried in turn until one finds a recipe.
#include "RecipeSourceFactory.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    zstring message;
    const std::unique_ptr<RecipeSource> source = open_recipe_source(fuzz_input_file(data, size), nullptr, message);
    if (!source)
        std::abort();
    SafeNameTaggedRecord record;
    while (source->next(record))
        check_recipe_record(record);
    if (!source->files_without_recipes().empty())
        std::abort();
    return 0;
}
