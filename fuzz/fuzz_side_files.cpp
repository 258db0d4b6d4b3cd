// A book's favourites and meta files over any bytes, read by the book as a
// load reads them; what was read must write itself out and read back the
// same.
#include "Common.h"
#include "fuzz_input.h"

namespace {

bool same_marks(const RecordList& a, const RecordList& b)
{
    if (a.count() != b.count())
        return false;
    for (unsigned n = 0; n < a.count(); ++n)
        if (a[n].form() != b[n].form())
            return false;
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const zstring book_path(fuzz_folder() + "/Book_1");
    write_fuzz_file(book_path.str() + ".best", data, size);
    write_fuzz_file(book_path.str() + ".meta", data, size);

    BookDatabase book;
    if (!book.set_file_name(book_path) || !book.ReadFavorites() || !book.ReadMeta())
        std::abort();
    // Marking a recipe past the end of the marks grows them to reach it.
    const unsigned past = book.record_marks().count() + 2;
    if (book.has_mark(past, favorite_mark_key))
        std::abort();
    book.SetMark(past, favorite_mark_key, "1");
    if (!book.has_mark(past, favorite_mark_key, "1") || book.has_mark(past - 1, favorite_mark_key) ||
        book.record_marks().count() != past + 1)
        std::abort();

    if (!book.WriteFavorites() || !book.WriteMeta())
        std::abort();
    BookDatabase again;
    if (!again.set_file_name(book_path) || !again.ReadFavorites() || !again.ReadMeta())
        std::abort();
    if (!same_marks(book.record_marks(), again.record_marks()) || book.meta().view().form() != again.meta().view().form())
        std::abort();
    return 0;
}
