/*
 * Reads a ZIP archive's entries into memory one after another through QuaZip over a QFile, never
 * writing to disk, and bounds how much one entry and the whole archive may unpack. open() resets
 * every counter and derives both bounds from the archive's size; next() walks to the next entry
 * that is neither empty nor encrypted, and then read(), head() or the pair
 * open_device()/close_device() consume it. Unpacked bytes are charged through spend(), which sets
 * stopped_ once the total bound is passed; after that next, read and open_device give nothing.
 * problem() turns the early stop and the counts of oversized and damaged entries into one message.
 */
#include "ZipEntries.h"

#include "SourceFile.h"

#include <QStringList>

namespace {

constexpr qint64 megabyte = 1 << 20;
// Entries are read 64 KiB at a time.
constexpr qint64 read_block = 1 << 16;
constexpr qint64 head_size = 512;
// Archives of recipes hold pictures besides; they are never read.
constexpr int most_heads = 16;

// Judged by the name's suffix alone, in any letter case: "Photo.JPG" is a picture, while "jpg"
// without its dot is not.
bool names_a_picture(const QString& name)
{
    static const QStringList suffixes = {".jpg", ".jpeg", ".png", ".gif", ".webp", ".bmp", ".heic"};
    for (const QString& suffix : suffixes) {
        if (name.endsWith(suffix, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

}  // namespace

bool ZipEntries::open(const File& input, zstring& message)
{
    // Closing first and clearing every counter lets one object open archive after archive, with
    // problem() reporting only the last.
    zip_.close();
    started_ = false;
    stopped_ = false;
    over_total_ = false;
    unpacked_ = 0;
    damaged_ = 0;
    too_large_ = 0;
    if (!open_source_file(input, file_, message))
        return false;
    size_ = file_.size();
    // For a 1 MB archive an entry may unpack to 3 MB, and the whole archive to 32 + 8 = 40 MB.
    entry_limit_ = 2 * megabyte + size_;
    total_limit_ = 32 * megabyte + 8 * size_;
    // QuaZip reads through file_, so file_'s position shows how far into the archive reading has
    // come.
    zip_.setIoDevice(&file_);
    if (!zip_.open(QuaZip::mdUnzip)) {
        message = "The file is no ZIP archive, or a damaged one.";
        return false;
    }
    return true;
}

bool ZipEntries::next()
{
    while (!stopped_) {
        // started_ chooses the first entry on the first call and the following entry on every
        // later call.
        const bool moved = started_ ? zip_.goToNextFile() : zip_.goToFirstFile();
        started_ = true;
        // minizip's own call: QuaZip's decodes the name, comment and extra
        // fields, which costs more than a small entry's reading.
        unz_file_info64 info;
        // Failing to move or to read the entry's header ends the walk for good, so later calls
        // return false without touching the archive.
        if (!moved || unzGetCurrentFileInfo64(zip_.getUnzFile(), &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            stopped_ = true;
            break;
        }
        // A folder holds nothing to read, and neither does an empty file.
        entry_size_ = info.uncompressed_size;
        // Cleared for each entry, so count_damaged counts this entry at most once.
        entry_damaged_ = false;
        // Bit 0 of the general purpose flag marks an encrypted entry.
        if (entry_size_ > 0 && (info.flag & 1) == 0)
            return true;
    }
    return false;
}

bool ZipEntries::spend(qint64 bytes)
{
    unpacked_ += bytes;
    // With a 40 MB total, 39.9 MB already unpacked and 200 KB more gives false; every later call
    // gives false too, even for zero bytes.
    if (unpacked_ > total_limit_) {
        over_total_ = true;
        stopped_ = true;
    }
    return !stopped_;
}

bool ZipEntries::read(QByteArray& bytes)
{
    bytes.clear();
    if (stopped_)
        return false;
    if (!entry_.open(QIODevice::ReadOnly)) {
        count_damaged();
        return false;
    }
    // The first reservation is capped at 1 MB (16 blocks), so a header that claims gigabytes
    // reserves no more than that.
    bytes.reserve(static_cast<qsizetype>(std::min<quint64>(entry_size_, read_block * 16)));
    bool whole = true;
    bool broken = false;
    for (;;) {
        const qsizetype at = bytes.size();
        // At most entry_limit_ + 1 bytes are ever asked for: an oversized entry shows itself by a
        // single byte past the limit. With a 3 MB limit and 3 MB less 10 KB read, 10 KB + 1 is
        // asked.
        const qint64 wanted = std::min(read_block, entry_limit_ + 1 - at);
        if (bytes.capacity() < at + wanted)
            bytes.reserve(std::min<qsizetype>(2 * bytes.capacity() + wanted, entry_limit_ + 1));
        bytes.resize(at + wanted);
        const qint64 count = entry_.read(bytes.data() + at, wanted);
        // The array shrinks to what was really read; an error (negative count) adds nothing.
        bytes.resize(at + std::max<qint64>(count, 0));
        broken = count < 0;
        // A count of 0 is the entry's end; a negative one is a read error that marks the entry
        // broken.
        if (count <= 0)
            break;
        // The bytes are charged to the total even when they push the entry past its own limit.
        if (!spend(count) || bytes.size() > entry_limit_) {
            whole = false;
            break;
        }
    }
    // The check sum is known once the entry is read to its end.
    if ((!close_entry() || broken) && whole)
        count_damaged();
    // Only the entry limit counts here; stopping at the total bound counts no entry as too large.
    if (bytes.size() > entry_limit_)
        ++too_large_;
    if (!whole)
        bytes.clear();
    return whole;
}

QByteArray ZipEntries::head(qint64 size)
{
    // Neither charged to the total nor counted as damage: a failed open just gives an empty array.
    if (!entry_.open(QIODevice::ReadOnly))
        return QByteArray();
    const QByteArray bytes = entry_.read(size);
    // The entry is closed before its end, so its check sum is never tested.
    close_entry();
    return bytes;
}

QIODevice* ZipEntries::open_device()
{
    if (stopped_)
        return nullptr;
    if (!entry_.open(QIODevice::ReadOnly)) {
        count_damaged();
        return nullptr;
    }
    // The budget left at opening, which close_device compares with what its reader took.
    device_limit_ = device_limit();
    return &entry_;
}

void ZipEntries::close_device()
{
    const qint64 read = entry_.pos();
    // pos() is how many bytes the reader took from the entry.
    const bool at_end = entry_.atEnd();
    // As in read(), a failed check sum counts only when the reader went to the end.
    if (!close_entry() && at_end)
        count_damaged();
    // Its reader stopped at the limit with more to come.
    spend(!at_end && read >= device_limit_ ? read + 1 : read);
}

bool ZipEntries::close_entry()
{
    // The error is read after close(), the point at which the check sum has been compared.
    entry_.close();
    const bool sound = entry_.getZipError() == UNZ_OK;
    // QuaZip keeps an entry whose check sum failed open.
    if (entry_.isOpen())
        entry_.QIODevice::close();
    return sound;
}

std::int64_t ZipEntries::bytes_read() const
{
    // A stopped archive reports all of its bytes as read, so progress reaches its end.
    return stopped_ ? size_ : std::min<std::int64_t>(file_.pos(), size_);
}

zstring ZipEntries::problem() const
{
    // Up to three sentences in a fixed order, joined by spaces; empty when nothing was passed
    // over.
    QStringList problems;
    if (over_total_)
        problems << QStringLiteral("The archive unpacks to more than %1 MB; what came after that was not read.")
                        .arg(total_limit_ / megabyte);
    if (too_large_ > 0)
        problems << QStringLiteral("%1 of its entries unpack to more than %2 MB each and were passed over.")
                        .arg(too_large_)
                        .arg(entry_limit_ / megabyte);
    if (damaged_ > 0)
        problems << QStringLiteral("%1 of its entries are damaged; what could be read of them was read.")
                        .arg(damaged_);
    return zstring(problems.join(QLatin1Char(' ')).toStdString());
}

bool is_zip(const QByteArray& head)
{
    // The local file header signature, or the end-of-central-directory signature with which an
    // archive without entries begins.
    return head.startsWith("PK\x03\x04") || head.startsWith("PK\x05\x06");
}

std::vector<QByteArray> zip_entry_heads(const zstring& path)
{
    ZipEntries entries;
    zstring message;
    std::vector<QByteArray> heads;
    // The reason for failing is dropped; a file that is no archive just has no heads.
    if (!entries.open(File(path), message))
        return heads;
    // Pictures are skipped by name and do not count toward the 16; an entry that cannot be opened
    // still adds an empty head.
    while (heads.size() < most_heads && entries.next()) {
        if (!names_a_picture(entries.name()))
            heads.push_back(entries.head(head_size));
    }
    return heads;
}
