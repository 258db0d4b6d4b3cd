/*
 * Streams output into an AtomicFile through a 1 MiB buffer: each full buffer is passed to prepare
 * with its offset in the file, then written, and commit renames the file into place.
 */
#include "atomic_file_stream.h"

AtomicFileWriter::AtomicFileWriter(AtomicFile& out)
    : out_(out)
    , buffer_(1u << 20)
{
    setp(buffer_.data(), buffer_.data() + buffer_.size());
}

AtomicFileWriter::int_type AtomicFileWriter::overflow(int_type c)
{
    if (!hand_on())
        return traits_type::eof();
    if (!traits_type::eq_int_type(c, traits_type::eof())) {
        *pptr() = traits_type::to_char_type(c);
        pbump(1);
    }
    return traits_type::not_eof(c);
}

bool AtomicFileWriter::hand_on()
{
    const auto count = static_cast<std::size_t>(pptr() - pbase());
    prepare(pbase(), count, written_);
    written_ += count;
    setp(buffer_.data(), buffer_.data() + buffer_.size());
    // After the first failed write no later buffer is written, so the stream stays failed.
    failed_ = failed_ || !out_.write(buffer_.data(), count);
    return !failed_;
}

AtomicFileStream::AtomicFileStream(const zstring& path)
    : std::ostream(nullptr)
    , path_(path)
    , file_(path)
    , writer_(file_)
{
    rdbuf(&writer_);
}

bool AtomicFileStream::commit()
{
    flush();
    return writer_.finish() && good() && file_.commit();
}
