// Replacing files whole: one file, or several of one folder together, so
// that a kill or a full disk never leaves a file cut short or a mix.
#pragma once

#include "zstring.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// A new file beside path that replaces it only on commit: until then, and
// whenever a step fails or the process dies, the old file stays whole. The
// new file is a hidden ".kitchenry-save-" file that its writer holds locked
// for as long as it exists, so a leftover of a killed save is told apart
// from one a running program is writing. It is removed unless committed.
// Every step is false once one failed. Before it makes its new file, it
// ends the saves that killed programs left half done in the folder and
// removes their leftovers, so none of them is ever finished over a newer
// file.
class AtomicFile {
public:
    enum class Access {
        usual,       // the old file's permissions, or the usual ones for a new file
        owner_only,  // readable and writable by its owner only
    };
    explicit AtomicFile(const zstring& path, Access access = Access::usual);
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;
    ~AtomicFile();

    bool ok() const { return fd_ >= 0; }
    // The system's error (an errno value) of the step that failed; 0 while
    // none has, or when the system named none.
    int error() const { return error_; }
    // The new file's descriptor, open for reading and writing, for writers
    // that need a file of their own; -1 once a step failed.
    int descriptor() const { return fd_; }
    bool write(const char* data, std::size_t size);
    bool write(const std::string& bytes) { return write(bytes.data(), bytes.size()); }
    // Overwrites bytes already written, at offset from the start.
    bool write_at(std::uint64_t offset, const char* data, std::size_t size);
    // Makes the bytes durable and renames the new file over path.
    bool commit();

private:
    friend class AtomicFileGroup;
    // Without the clean-up, for a folder that has just had it.
    enum class Folder { clean_up, already_clean };
    AtomicFile(const zstring& path, Access access, Folder folder);
    // The bytes made durable; the file stays open and locked.
    bool finish();
    // Renames the new file over path; it stays locked until destroyed.
    bool put_in_place();
    // Lets go of the new file without removing it: a journal names it.
    void leave_for_journal();
    void discard();
    // Keeps the system's error, then discards the new file.
    void fail();

    zstring path_;
    std::string temporary_;
    int fd_ = -1;
    bool in_place_ = false;
    int error_ = 0;
};

// Replaces path with data through an AtomicFile. False when the write failed.
bool write_file_atomically(const zstring& path, const char* data, std::size_t size,
                           AtomicFile::Access access = AtomicFile::Access::usual);
inline bool write_file_atomically(const zstring& path, const std::string& data,
                                  AtomicFile::Access access = AtomicFile::Access::usual)
{
    return write_file_atomically(path, data.data(), data.size(), access);
}

// Files of one folder replaced together: after a kill at any moment, once
// finish_interrupted_saves has run on the folder, all of them are old or all
// are new. The new files are written and made durable first; then a journal
// naming them is put in the folder, they are renamed into place, and the
// journal is removed.
class AtomicFileGroup {
public:
    enum class Result {
        kept,        // nothing changed: every old file is as it was
        replaced,    // every file is new
        unfinished,  // the new files are committed but not all in place yet;
                     // the folder's next finish_interrupted_saves ends it
    };

    AtomicFileGroup() = default;
    AtomicFileGroup(const AtomicFileGroup&) = delete;
    AtomicFileGroup& operator=(const AtomicFileGroup&) = delete;

    // The new file for path, to be written by the caller. Every path must
    // lie in the folder of the first.
    AtomicFile& add(const zstring& path);
    Result commit();
    // Why the group was kept, as the system said it (an errno value): of the
    // file that could not be written, or of the step that failed; 0 when
    // none was named.
    int error() const;

private:
    std::vector<std::unique_ptr<AtomicFile>> files_;
    int error_ = 0;
};

// A seam for tests that stop a save at each of its steps, as a kill there
// would: the hook, when set, is called after every step with its name. One
// file: "new file written", "renamed". A group: "new file written" for each
// file, "journal written", "journal in place", "renamed" for each file,
// "journal removed".
using SaveStepHook = void (*)(const char* step);
void set_save_step_hook(SaveStepHook hook);

// Ends the group replacements in the folder that a killed program left half
// done, by putting the rest of their new files in place. One that a running
// program is making is left to it.
void finish_interrupted_saves(const zstring& folder);
// finish_interrupted_saves, then removes the new files of cut saves that no
// running program is writing.
void remove_save_leftovers(const zstring& folder);
