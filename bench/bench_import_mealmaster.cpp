// Converting a synthetic MealMaster file of 50,000 recipes (about 100 MB)
// into a book, against reading it and writing the book durably, and the
// conversion's peak memory against the file's size.
// Usage: bench_import_mealmaster [benchmark flags] BOOK (the file is written
// beside BOOK when missing; BOOK itself is not read)
#include "convert_vs_floor.h"
#include "synthetic_mealmaster.h"

int main(int argc, char** argv)
{
    return run_conversion_bench(
        argc, argv,
        {{"mealmaster_convert_vs_floor", synthetic_mealmaster_path,
         [](const std::string& path) { return write_synthetic_mealmaster(path, synthetic_mealmaster_recipe_count); },
         "MealMaster_1", synthetic_mealmaster_recipe_count, 3}});
}
