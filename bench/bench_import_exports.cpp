// The readers of recipe managers' exports on 50,000 recipes: MasterCook's
// XML export (about 130 MB of Windows-1252) and a Paprika archive (a gzip
// JSON entry per recipe, about 40 MB), each converted into a book against
// reading the file and writing the book durably, with the peak memory of
// each conversion against the file's size.
// Usage: bench_import_exports [benchmark flags] BOOK (the files are written
// beside BOOK when missing; BOOK itself is not read)
#include "convert_vs_floor.h"
#include "synthetic_exports.h"

int main(int argc, char** argv)
{
    return run_conversion_bench(
        argc, argv,
        {{"mastercook_xml_convert_vs_floor", synthetic_mastercook_xml_path,
          [](const std::string& path) { return write_synthetic_mastercook_xml(path, synthetic_export_recipe_count); },
          "MasterCook_1", synthetic_export_recipe_count, 3},
         {"paprika_convert_vs_floor", synthetic_paprika_path,
          [](const std::string& path) { return write_synthetic_paprika(path, synthetic_export_recipe_count); },
          "Paprika_1", synthetic_export_recipe_count, 3}});
}
