// An open file descriptor as a Qt device, for the writers that take one (the
// PDF writer, the ZIP container). Unlike QFile it keeps the system's own
// error of a failed write, so the cause can be told to the user.
#pragma once

#include <QIODevice>

class DescriptorDevice : public QIODevice {
public:
    // Open for reading and writing at once; the descriptor stays the
    // caller's and is never closed here.
    explicit DescriptorDevice(int descriptor);

    // The errno of the first read, write or size that failed; 0 while none has.
    int error_number() const { return error_; }

    bool isSequential() const override { return false; }
    qint64 size() const override;

protected:
    qint64 readData(char* data, qint64 length) override;
    qint64 writeData(const char* data, qint64 length) override;

private:
    void keep_error() const;

    int descriptor_;
    mutable int error_ = 0;
};
