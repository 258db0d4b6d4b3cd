/*
 * Stores each record's stored form as a byte range (block, offset, size) inside a list of string
 * blocks, and keeps the list order in a separate vector of those spans. Edits only append new
 * bytes and rearrange spans, so replaced or removed records leave dead bytes behind until the list
 * is copied, which packs the records in use into one block. read takes over a whole loaded buffer
 * as a block and points spans straight into it, copying only records that had to be rebuilt. write
 * streams each span back out, rebuilding only records that hold the dropped field.
 */
#include "record_list.h"

#include <algorithm>
#include <ostream>

namespace {

// New blocks are at least this large, and grow with the list up to the
// largest step, so appending stays cheap and little room is left unused.
constexpr std::size_t smallest_block = 1u << 16;
constexpr std::size_t largest_step = 1u << 26;

}  // namespace

RecordList::RecordList(const RecordList& other)
{
    *this = other;
}

RecordList& RecordList::operator=(const RecordList& other)
{
    if (this == &other)
        return *this;
    // A copy holds only the records in use, in one block.
    RecordList copy;
    // One reservation of exactly the live bytes, so the appends that follow all fit in the first
    // block and the source's dead bytes stay behind; the finished copy is then moved in, so *this
    // changes only once it is complete.
    copy.reserve(other.count(), static_cast<std::size_t>(other.bytes_in_use()));
    for (unsigned n = 0; n < other.count(); ++n)
        copy.append(other[n]);
    *this = std::move(copy);
    return *this;
}

RecordView RecordList::operator[](unsigned n) const
{
    // Past the end gives a default view, whose form is the empty record "0 ".
    if (n >= spans_.size())
        return RecordView();
    const Span& span = spans_[n];
    // The view points into the block itself, so it is only good while that block stays in blocks_;
    // clear and assignment drop blocks.
    return RecordView(std::string_view(blocks_[span.block]->data() + span.offset, span.size));
}

NameTaggedRecord RecordList::record(unsigned n) const
{
    // The record's bytes are copied into the new record, so it does not depend on later changes to
    // the list.
    NameTaggedRecord copy((*this)[n]);
    copy.set_record_index(n);
    return copy;
}

void RecordList::make_room(std::size_t bytes)
{
    // The last block is reused while its spare capacity holds all the bytes; a record is never
    // split across blocks, so each span lies inside one block.
    if (!blocks_.empty() && blocks_.back()->capacity() - blocks_.back()->size() >= bytes)
        return;
    // New block size is the largest of the request, 64 KiB and the bytes already held (dead ones
    // included), that last term capped at 64 MiB. Example: with 1,000,000 bytes held and 100
    // requested it reserves 1,000,000; with 100,000,000 held it reserves 67,108,864.
    std::size_t total = 0;
    for (const Block& block : blocks_)
        total += block->size();
    blocks_.push_back(std::make_unique<std::string>());
    blocks_.back()->reserve(std::max({bytes, smallest_block, std::min(total, largest_step)}));
}

RecordList::Span RecordList::store(std::string_view bytes)
{
    make_room(bytes.size());
    std::string& block = *blocks_.back();
    // The span is taken before appending, so its offset is the block's size at that moment.
    const Span span{static_cast<std::uint32_t>(blocks_.size() - 1), static_cast<std::uint32_t>(block.size()),
                    static_cast<std::uint32_t>(bytes.size())};
    block.append(bytes.data(), bytes.size());
    return span;
}

void RecordList::append(RecordView record)
{
    spans_.push_back(store(record.form()));
}

void RecordList::set(unsigned n, RecordView record)
{
    // The new record is stored before the gap filler, and one stored "0 " serves every gap
    // position. Example: with 3 records, set(5, r) stores r and one "0 ", fills positions 3 and 4
    // with that span and puts r at 5.
    const Span span = store(record.form());
    if (n >= spans_.size()) {
        const Span nothing = store(record_form::empty);
        spans_.resize(n, nothing);
        spans_.push_back(span);
        return;
    }
    // The old bytes are not reclaimed; only the span changes.
    spans_[n] = span;
}

void RecordList::insert(unsigned n, RecordView record)
{
    const Span span = store(record.form());
    // Positions past the end are clamped to the end, so insert then appends.
    spans_.insert(spans_.begin() + std::min<std::size_t>(n, spans_.size()), span);
}

void RecordList::remove(unsigned n)
{
    // Out-of-range positions are ignored; the removed record's bytes stay in their block.
    if (n < spans_.size())
        spans_.erase(spans_.begin() + n);
}

void RecordList::keep(const std::vector<unsigned>& positions)
{
    std::vector<Span> kept;
    kept.reserve(positions.size());
    bool stored_empty = false;
    Span empty{};
    // The empty form is stored at most once, and only when some position is out of range; a
    // repeated position copies the same span, so one stretch of bytes can back several records.
    for (const unsigned n : positions) {
        if (n >= spans_.size() && !stored_empty) {
            empty = store(record_form::empty);
            stored_empty = true;
        }
        kept.push_back(n < spans_.size() ? spans_[n] : empty);
    }
    spans_ = std::move(kept);
}

void RecordList::clear()
{
    // Dropping the blocks frees every byte and ends every view into this list.
    blocks_.clear();
    spans_.clear();
}

void RecordList::reserve(unsigned n, std::size_t bytes)
{
    // Only adds span room for n more records; the bytes go to the last block or a new one sized as
    // make_room decides.
    spans_.reserve(spans_.size() + n);
    make_room(bytes);
}

bool RecordList::read(std::string&& bytes, std::size_t from, std::uint32_t count, std::string_view dropped)
{
    const std::size_t size = bytes.size();
    // A start past the buffer is clamped, so no record is read. Example for the reserve below:
    // count 1000 with 500 bytes left reserves only 250 spans.
    from = std::min(from, size);
    // A record takes at least two bytes ("0 ").
    spans_.reserve(spans_.size() + std::min<std::size_t>(count, (size - from) / 2));
    // The buffer itself becomes a block, so records already in stored form are kept as spans into
    // it without copying.
    blocks_.push_back(std::make_unique<std::string>(std::move(bytes)));
    const auto block = static_cast<std::uint32_t>(blocks_.size() - 1);
    const char* const data = blocks_[block]->data();
    const char* at = data + from;
    const char* const end = data + size;

    // Records that had to be rebuilt are gathered apart and stored after the
    // bytes they came from, which may not grow.
    std::string rebuilt;
    std::string scratch;
    std::vector<std::pair<std::size_t, std::size_t>> rebuilt_spans;  // list position, offset in rebuilt
    std::uint32_t read = 0;
    for (; read < count; ++read) {
        const char* const start = at;
        // scan moves at past a record it accepts; on broken it leaves at alone and the loop stops
        // with read short of count.
        const record_form::Scan scan = record_form::scan(at, end, dropped, scratch);
        if (scan == record_form::Scan::broken)
            break;
        if (scan == record_form::Scan::stored) {
            spans_.push_back(Span{block, static_cast<std::uint32_t>(start - data), static_cast<std::uint32_t>(at - start)});
        } else {
            rebuilt_spans.emplace_back(spans_.size(), rebuilt.size());
            // A rebuilt record gets a placeholder span here; its block and offset are set once all
            // rebuilt forms are stored together.
            spans_.push_back(Span{block, 0, static_cast<std::uint32_t>(scratch.size())});
            rebuilt += scratch;
        }
    }
    if (!rebuilt_spans.empty()) {
        // All rebuilt forms go into the blocks in one store, so each one's place is the stored
        // base offset plus its offset within rebuilt.
        const Span first = store(rebuilt);
        for (const auto& [position, offset] : rebuilt_spans) {
            spans_[position].block = first.block;
            spans_[position].offset = first.offset + static_cast<std::uint32_t>(offset);
        }
    }
    return read == count;
}

void RecordList::write(std::ostream& os, std::string_view dropped) const
{
    std::string rebuilt;
    for (const Span& span : spans_) {
        const char* at = blocks_[span.block]->data() + span.offset;
        const char* const end = at + span.size;
        // Most records lack the field; only those that have it are rebuilt.
        if (!dropped.empty() && RecordView(std::string_view(at, span.size)).has(dropped) &&
            record_form::scan(at, end, dropped, rebuilt) == record_form::Scan::rebuilt) {
            os.write(rebuilt.data(), static_cast<std::streamsize>(rebuilt.size()));
            continue;
        }
        os.write(blocks_[span.block]->data() + span.offset, span.size);
    }
}

std::uint64_t RecordList::bytes_in_use() const
{
    std::uint64_t total = 0;
    // Counts only the spans in the list: dead bytes in the blocks are left out, and a span shared
    // after keep counts once per position.
    for (const Span& span : spans_)
        total += span.size;
    return total;
}
