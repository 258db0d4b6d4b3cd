// Writing the archives the readers of recipe managers' exports read: ZIP
// archives entry by entry, and gzip streams.
#pragma once

#include <QByteArray>
#include <QString>

#include <memory>

class QuaZip;

class ZipWriter {
public:
    explicit ZipWriter(const QString& path);
    ~ZipWriter();
    ZipWriter(const ZipWriter&) = delete;
    ZipWriter& operator=(const ZipWriter&) = delete;

    // Adds an entry, deflated unless `stored`.
    bool add(const QString& name, const QByteArray& bytes, bool stored = false);
    // Writes the central directory; false when anything failed.
    bool close();

private:
    std::unique_ptr<QuaZip> zip_;
    bool ok_;
};

// The bytes as one gzip stream.
QByteArray gzip(const QByteArray& bytes);
