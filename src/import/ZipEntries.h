// The entries of a ZIP archive, read in memory one after another. Nothing
// is ever extracted to disk and no name from the archive becomes a path, so
// an archive cannot write anywhere ("zip slip" has nothing to work on).
//
// Reading is bounded, for a small archive can unpack into gigabytes (a "zip
// bomb"): an entry that unpacks to more than entry_limit() bytes (2 MB and
// the archive's size) is passed over, and reading stops once the archive has
// unpacked more than total_limit() bytes in all (32 MB and eight times its
// size), which keeps what it gives within ten times its size and 64 MB of
// memory. Honest archives of recipes, text packed at most five to one and
// pictures not packed at all, stay far within both.
#pragma once

#include "file.h"
#include "zstring.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <quazip.h>
#include <quazipfile.h>

#include <cstdint>
#include <vector>

class ZipEntries {
public:
    ZipEntries() { entry_.setZip(&zip_); }
    ZipEntries(const ZipEntries&) = delete;
    ZipEntries& operator=(const ZipEntries&) = delete;

    // False with "File Not Found.", "Unable to open file for reading." or
    // "The file is no ZIP archive, or a damaged one.".
    bool open(const File& input, zstring& message);
    // Moves to the next entry that holds a file; folders, empty files and
    // encrypted entries are passed over. False at the end of the archive, and once the
    // total limit is reached.
    bool next();
    // The name of the current entry, to be read as a name only.
    QString name() const { return zip_.getCurrentFileName(); }
    // The whole of the current entry; false, with the entry passed over,
    // when it unpacks past the limits or cannot be read at all. Bytes of an
    // entry whose check sum fails are given as they are.
    bool read(QByteArray& bytes);
    // The first bytes of the current entry, at most `size` of them.
    QByteArray head(qint64 size);
    // The current entry as a device, for reading it as it unpacks; null when
    // it cannot be opened. Read at most device_limit() bytes of it, then
    // close_device().
    QIODevice* open_device();
    qint64 device_limit() const { return total_limit_ - unpacked_; }
    void close_device();
    // Counts bytes unpacked from an entry (such as a gzip stream inside it)
    // against the total; false once past it.
    bool spend(qint64 bytes);

    qint64 entry_limit() const { return entry_limit_; }
    qint64 total_limit() const { return total_limit_; }
    std::int64_t bytes_read() const;
    std::int64_t total_bytes() const { return size_; }
    // What was passed over, and whether reading stopped early.
    zstring problem() const;

    // Reports the current entry as one whose bytes were read but whose
    // content is broken (once, however often it is reported), or as one
    // whose content unpacks past the entry limit.
    void count_damaged()
    {
        damaged_ += entry_damaged_ ? 0 : 1;
        entry_damaged_ = true;
    }
    void count_too_large() { ++too_large_; }

private:
    // False when the entry's check sum failed (read to its end) or it
    // could not be closed.
    bool close_entry();

    QFile file_;
    QuaZip zip_;
    QuaZipFile entry_;
    bool started_ = false;
    quint64 entry_size_ = 0;  // as the archive claims it
    bool entry_damaged_ = false;
    bool stopped_ = false;
    std::int64_t size_ = 0;
    qint64 entry_limit_ = 0;
    qint64 total_limit_ = 0;
    qint64 unpacked_ = 0;
    qint64 device_limit_ = 0;  // the limit the open device was given
    bool over_total_ = false;
    unsigned damaged_ = 0;
    unsigned too_large_ = 0;
};

// Whether the bytes start as a ZIP archive does.
bool is_zip(const QByteArray& head);
// The first bytes (up to 512) of the first entries of a ZIP archive that
// may hold recipes: pictures, by their names, are passed over unread.
std::vector<QByteArray> zip_entry_heads(const zstring& path);
