// A request written to a file for another program to carry out.
#pragma once

#include "file.h"
#include "name_tagged_record.h"

#include <iosfwd>

class IpcCommand {
public:
    IpcCommand() = default;
    explicit IpcCommand(const NameTaggedRecord& record) : record_(record) {}
    virtual ~IpcCommand() = default;

    File& file() { return file_; }
    const File& file() const { return file_; }
    NameTaggedRecord& record() { return record_; }
    const NameTaggedRecord& record() const { return record_; }

    // The request as the other program reads it: the record in stream form
    // and nothing else. False when the stream failed.
    bool write(std::ostream& os) const;

private:
    File file_;
    NameTaggedRecord record_;
};
