// Converting a synthetic page of 10,000 recipes with bold titles (about 20 MB)
// into a book, against reading it and writing the book durably.
// Usage: bench_import [benchmark flags] BOOK (the page is written beside BOOK
// when missing; BOOK itself is not read)
#include "convert_vs_floor.h"
#include "synthetic_page.h"

int main(int argc, char** argv)
{
    return run_conversion_bench(argc, argv, {{"page_convert_vs_floor", synthetic_page_path, write_synthetic_page, "Page_1",
                                             synthetic_page_recipe_count, 5}});
}
