/*
 * ZipWriter wraps a QuaZip archive opened for creation, adding entries one at a time and writing
 * the central directory on close or on destruction. ok_ is sticky, so one failure makes every
 * later add and close return false. gzip compresses a whole buffer in a single deflate call.
 */
#include "archive_files.h"

#include <quazip.h>
#include <quazipfile.h>
#include <quazipnewinfo.h>

#include <zlib.h>

ZipWriter::ZipWriter(const QString& path)
    : zip_(std::make_unique<QuaZip>(path))
{
    ok_ = zip_->open(QuaZip::mdCreate);
}

ZipWriter::~ZipWriter()
{
    close();
}

bool ZipWriter::add(const QString& name, const QByteArray& bytes, bool stored)
{
    QuaZipFile entry(zip_.get());
    // Method 0 and level 0 store the entry; otherwise it is deflated at the default level.
    const bool opened = ok_ && entry.open(QIODevice::WriteOnly, QuaZipNewInfo(name), nullptr, 0,
                                          stored ? 0 : Z_DEFLATED, stored ? 0 : Z_DEFAULT_COMPRESSION);
    ok_ = opened && entry.write(bytes) == bytes.size();
    // Only an opened entry is closed, and its zip error is checked after closing.
    if (opened)
        entry.close();
    ok_ = ok_ && entry.getZipError() == ZIP_OK;
    return ok_;
}

bool ZipWriter::close()
{
    // Acting only on an open archive lets the destructor call this again after an explicit close.
    if (zip_->isOpen()) {
        zip_->close();
        ok_ = ok_ && zip_->getZipError() == ZIP_OK;
    }
    return ok_;
}

QByteArray gzip(const QByteArray& bytes)
{
    z_stream stream{};
    // Adding 16 to the window bits makes zlib write a gzip header and trailer instead of a zlib
    // wrapper.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound sizes the output for the worst case, so one Z_FINISH call completes the stream;
    // the buffer is then cut to total_out.
    QByteArray out(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(bytes.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.constData()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return out;
}
