// gzip streams unpacked in memory, within a bound.
#pragma once

#include <QByteArray>

enum class GunzipResult { whole, damaged, too_large };

// Unpacks the gzip stream (or several, one after another) into `out`. A
// stream cut short or broken gives what came before the damage; past
// `limit` bytes the unpacking stops and `out` is emptied.
GunzipResult gunzip(const QByteArray& in, qint64 limit, QByteArray& out);

// Whether the bytes start as a gzip stream does.
inline bool is_gzip(const QByteArray& bytes)
{
    return bytes.startsWith("\x1F\x8B");
}
