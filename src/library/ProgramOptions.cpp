#include "Common.h"

#include "DeveloperCode.h"
#include "record_file.h"

namespace {

// A file cut just after a key leaves that key without its value; a key set
// later would take it as its own value and never be found. The lone key goes.
void drop_key_without_value(NameTaggedRecord& options)
{
    const unsigned count = options.item_count();
    if (count % 2 == 0)
        return;
    std::string form(record_form::empty);
    RecordView::Elements walk = options.view().elements();
    std::string_view element;
    for (unsigned i = 0; i + 1 < count && walk.next(element); ++i)
        record_form::append_element(form, element);
    record_form::set_count(form, count - 1);
    options = NameTaggedRecord(RecordView(form));
}

}  // namespace

ProgramOptions::ProgramOptions(const zstring& program_dir)
    : path_(program_dir + "/_optiond.dat")
{
    if (valid_file_name(path_, true))
        read_record_file(path_, options_);
    drop_key_without_value(options_);
}

ProgramOptions::~ProgramOptions()
{
    Save();
}

bool ProgramOptions::Save()
{
    // The developer code's hash is for its owner's eyes only.
    const AtomicFile::Access access =
        options_.has(developer_code_key) ? AtomicFile::Access::owner_only : AtomicFile::Access::usual;
    return valid_file_name(path_, true) && write_record_file(path_, options_, access);
}
