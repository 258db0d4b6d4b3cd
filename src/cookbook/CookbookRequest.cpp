/*
 * Writes and reads a cookbook request. The header record holds the title, icon number, date, count
 * and, when any recipe is scaled, SCALED lines, and one record per recipe follows it.
 * CookbookRequest::read takes the header's values, reads exactly COUNT records, then keeps only
 * the scale lines that name a recipe it read.
 */
#include "CookbookRequest.h"

#include "RecordText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <istream>
#include <ostream>
#include <string>

namespace {

const char* const cookbook_key = "COOKBOOK";
const char* const scaled_key = "SCALED";

zstring bytes(const QString& text)
{
    return zstring(text.toUtf8().toStdString());
}

// "INDEX FACTOR" a line for every recipe whose factor is not 1, the factor
// written as the shortest text that reads back the same.
zstring scaled_lines(const CookbookSource& source)
{
    std::string lines;
    for (std::size_t i = 0; i < source.count(); ++i) {
        const double factor = source.scale(i);
        // An exact comparison, so a book with nothing scaled writes no SCALED field at all.
        if (factor == 1)
            continue;
        char number[32];
        // to_chars with no format writes the shortest text that reads back the same double; 32
        // bytes hold any. Recipe 3 at 1.5 writes "3 1.5".
        const std::to_chars_result written = std::to_chars(number, number + sizeof number, factor);
        lines += std::to_string(i) + ' ' + std::string(number, written.ptr) + '\n';
    }
    return zstring(std::move(lines));
}

// The lines scaled_lines writes; a line that is not of that form, or names
// no recipe or no factor above 0, is left out.
std::map<std::size_t, double> read_scaled_lines(std::string_view lines, std::size_t count)
{
    std::map<std::size_t, double> scales;
    while (!lines.empty()) {
        // Takes everything up to the next newline, or the rest when there is none. The min below
        // then also consumes a last line that has no newline.
        const std::string_view line = lines.substr(0, lines.find('\n'));
        lines.remove_prefix(std::min(lines.size(), line.size() + 1));
        const char* const end = line.data() + line.size();
        std::size_t index = 0;
        double factor = 0;
        const std::from_chars_result number = std::from_chars(line.data(), end, index);
        // The index must be followed by exactly one space before the factor.
        if (number.ec != std::errc() || number.ptr == end || *number.ptr != ' ')
            continue;
        const std::from_chars_result read = std::from_chars(number.ptr + 1, end, factor);
        // The factor must fill the rest of the line. "2 0.5" is kept, while "2 0", "2 1.5x" or,
        // with five recipes, "9 2" are dropped. A repeated index keeps the later factor.
        if (read.ec == std::errc() && read.ptr == end && index < count && factor > 0 && std::isfinite(factor))
            scales[index] = factor;
    }
    return scales;
}

}  // namespace

bool write_cookbook_request(std::ostream& out, const CookbookSource& source, const QString& title, int icon_number,
                            const QDate& date)
{
    NameTaggedRecord first;
    first.set(cookbook_key, bytes(title));
    first.set("ICON", zstring(std::to_string(icon_number)));
    first.set("DATE", bytes(date.toString(Qt::ISODate)));
    first.set("COUNT", zstring(std::to_string(source.count())));
    const zstring scaled = scaled_lines(source);
    if (!scaled.empty())
        first.set(scaled_key, scaled);
    first.write(out);
    // Writing stops at the first stream failure; the return value reports it.
    for (std::size_t i = 0; i < source.count() && out; ++i)
        source.record(i).write(out);
    return static_cast<bool>(out);
}

bool is_cookbook_request(const NameTaggedRecord& first)
{
    return first.has(cookbook_key);
}

bool CookbookRequest::read(const NameTaggedRecord& first, std::istream& in)
{
    zstring value;
    first.get(cookbook_key, value);
    title_ = display_text(value);
    value.clear();
    first.get("ICON", value);
    // A missing or non-numeric ICON reads as 0.
    icon_number_ = std::atoi(value.c_str());
    value.clear();
    first.get("DATE", value);
    // A missing or malformed DATE gives an invalid QDate.
    date_ = QDate::fromString(QString::fromLatin1(value.c_str()), Qt::ISODate);
    value.clear();
    first.get("COUNT", value);
    // A missing or non-numeric COUNT reads as 0, so no recipes are read.
    const unsigned long count = std::strtoul(value.c_str(), nullptr, 10);

    recipes_.clear();
    // Stops with false at the first record the stream could not deliver; the recipes read before
    // it stay in recipes_.
    for (unsigned long i = 0; i < count; ++i) {
        NameTaggedRecord recipe;
        recipe.read(in);
        if (!stream_ok(in))
            return false;
        recipes_.push_back(std::move(recipe));
    }
    std::string_view scaled;
    first.value(scaled_key, scaled);
    // Bounded by the recipes actually held, so scale never reports an index record cannot serve.
    scales_ = read_scaled_lines(scaled, recipes_.size());
    return true;
}

double CookbookRequest::scale(std::size_t index) const
{
    const auto found = scales_.find(index);
    // A recipe without a kept SCALED line is shown unscaled.
    return found == scales_.end() ? 1 : found->second;
}
