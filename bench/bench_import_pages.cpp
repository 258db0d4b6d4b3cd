// Converting a folder of 200 saved recipe web pages (JSON-LD, about 70 KB
// each) into a book, against reading them and writing the book durably.
// Usage: bench_import_pages [benchmark flags] BOOK (the folder is written
// beside BOOK when missing; BOOK itself is not read)
#include "convert_vs_floor.h"
#include "synthetic_web_pages.h"

int main(int argc, char** argv)
{
    return run_conversion_bench(argc, argv, {{"web_pages_convert_vs_floor", synthetic_web_pages_path,
                                             write_synthetic_web_pages, "Web pages_1", synthetic_web_page_count, 3}});
}
