/*
 * Inflates gzip data held in memory into a growing buffer with zlib, in one pass that stops at the
 * first damage or once the output passes the caller's limit. Members stored one after another are
 * read in turn by resetting the stream whenever another gzip header follows.
 */
#include "Gunzip.h"

#include <zlib.h>

#include <algorithm>
#include <limits>

namespace {

constexpr qsizetype first_size = 1 << 16;

}  // namespace

GunzipResult gunzip(const QByteArray& in, qint64 limit, QByteArray& out)
{
    out.clear();
    // zlib's input count is a uInt, so the whole input must fit in one avail_in.
    if (static_cast<quint64>(in.size()) > std::numeric_limits<uInt>::max())
        return GunzipResult::too_large;
    z_stream stream{};
    // 16 + MAX_WBITS: a gzip header and trailer around the deflate data.
    if (inflateInit2(&stream, 16 + MAX_WBITS) != Z_OK)
        return GunzipResult::damaged;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
    stream.avail_in = static_cast<uInt>(in.size());
    GunzipResult result = GunzipResult::whole;
    // The buffer never grows past limit + 1 bytes, and filling that last byte shows the output is
    // too large. With limit 100 it starts at 101 bytes, not 65536.
    out.resize(std::min<qint64>(first_size, limit + 1));
    qsizetype used = 0;
    for (;;) {
        if (used == out.size()) {
            if (out.size() > limit) {
                result = GunzipResult::too_large;
                break;
            }
            out.resize(std::min<qint64>(2 * out.size(), limit + 1));
        }
        stream.next_out = reinterpret_cast<Bytef*>(out.data() + used);
        stream.avail_out = static_cast<uInt>(out.size() - used);
        // Z_BUF_ERROR with the buffer full only asks for more room, which the next pass gives; the
        // same status with room left is handled below.
        const int status = inflate(&stream, Z_NO_FLUSH);
        // used counts the output written so far; the buffer grows only once used reaches its size.
        used = out.size() - stream.avail_out;
        if (status == Z_STREAM_END) {
            // Another stream may follow the first.
            if (stream.avail_in == 0 || !is_gzip(QByteArray::fromRawData(reinterpret_cast<const char*>(stream.next_in),
                                                                          std::min<uInt>(stream.avail_in, 2))))
                break;
            // Resetting keeps the window setting given to inflateInit2, so the next member is read
            // with the same gzip header handling.
            inflateReset(&stream);
        } else if (status != Z_OK && status != Z_BUF_ERROR) {
            result = GunzipResult::damaged;
            break;
        } else if (status == Z_BUF_ERROR && stream.avail_out != 0) {
            // The input ended before the stream did.
            result = GunzipResult::damaged;
            break;
        }
    }
    inflateEnd(&stream);
    if (result == GunzipResult::too_large)
        out.clear();
    else
        out.resize(used);
    return result;
}
