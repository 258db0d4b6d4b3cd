// File names, directories, and the program's and temporary places on disk.
#pragma once

#include "array.h"
#include "atomic_file.h"
#include "zstring.h"

#include <cstdint>
#include <fstream>
#include <memory>
#include <string>

constexpr char path_separator = '/';

// The naming rule: backslashes become the separator and a bare name is put in
// the current directory. True when the result is a valid file name.
bool qualify(zstring& name);
// Refuses an empty path, the bytes * ? " < > | and any colon that is not a
// drive letter's on a drive-allowed path.
bool valid_file_name(const zstring& path, bool drive_allowed);
// True for a regular file, after following links: a folder, FIFO or device
// in its place counts as missing.
bool file_exists(const zstring& path);
// True when anything at all has the name: a file, folder, FIFO, device or
// link, even a dangling one.
bool name_taken(const zstring& path);
// What tells one version of a file from another without reading it: its
// device, inode, size and modification time (after following links). A
// replacement by rename is a new inode; a missing file is all zero.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t seconds = 0;
    std::int64_t nanoseconds = 0;

    bool operator==(const FileIdentity& other) const
    {
        return device == other.device && inode == other.inode && size == other.size && seconds == other.seconds &&
               nanoseconds == other.nanoseconds;
    }
    bool operator!=(const FileIdentity& other) const { return !(*this == other); }
};
FileIdentity file_identity(const zstring& path);
// The bytes of a regular file (after following links); false, with nothing
// read, for anything else or when it cannot be read.
bool read_file_bytes(const zstring& path, std::string& bytes);
// 1 when copied, -1 when refused: a missing source, an existing destination,
// or a copy that could not be written whole (nothing is left behind then).
int copy_file(const zstring& source, const zstring& destination);
void delete_file(const zstring& path);
// The part after the last separator, or all of it.
zstring bare_name(const zstring& path);
// The part before the last separator, or "." when there is none.
zstring folder_name(const zstring& path);

// Where the running executable lives. The program's code takes its program
// directory as an argument instead, so that tests can give it another.
zstring program_directory();
zstring program_file_name();
zstring program_path(const zstring& name);
zstring program_path(const zstring& sub, const zstring& name);
// Where the private temporary folder belongs: "<program file name>.tmp" in
// XDG_RUNTIME_DIR when that is set, else "<system temp>/<program file
// name>-<user id>.tmp". Whether it is accepted is temporary_directory()'s.
zstring temporary_directory_place();
// The private temporary folder, created with mode 0700 when missing. Empty
// when the place is refused: a link, not a folder, someone else's, open to
// group or others, or not creatable. Nothing falls back elsewhere.
zstring temporary_directory();
// Empty when the temporary directory is refused.
zstring temporary_path(const zstring& name);
// A fresh file, created empty and private, in the temporary directory; empty
// when none could be made.
zstring temporary_file_name();

class File {
public:
    File();
    explicit File(const zstring& name);
    // Copies carry the name only: a stream and a delete duty are never shared.
    File(const File& other);
    File& operator=(const File& other);
    virtual ~File();

    // Applies the naming rule; an invalid name leaves the File unchanged.
    bool set_name(const zstring& name);
    const zstring& name() const { return name_; }
    void set_delete_on_destroy(bool on) { delete_on_destroy_ = on; }

    std::fstream& open(std::ios::openmode mode);
    std::fstream* stream() { return stream_.get(); }
    void close();

private:
    bool delete_on_destroy_ = false;
    std::unique_ptr<std::fstream> stream_;
    zstring name_;
};

class Directory {
public:
    Directory() = default;
    virtual ~Directory() = default;

    bool set_path(const zstring& path);
    const zstring& path() const { return path_; }
    bool set_to_current();
    bool make_current() const;
    bool exists() const;
    // Creates the directory and any missing parents; false when it already
    // existed or could not be made.
    bool create() const;
    // One File per regular file (after following links), in name order. A
    // name holding a backslash is left out: the naming rule would make it a
    // path to another file, even one outside this directory.
    void list_files(Array<File>& out) const;

private:
    zstring path_;
};
