#include "CookbookRequest.h"

#include "RecordText.h"

#include <cstdlib>
#include <istream>
#include <ostream>
#include <string>

namespace {

const char* const cookbook_key = "COOKBOOK";

zstring bytes(const QString& text)
{
    return zstring(text.toUtf8().toStdString());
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
    first.write(out);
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
    icon_number_ = std::atoi(value.c_str());
    value.clear();
    first.get("DATE", value);
    date_ = QDate::fromString(QString::fromLatin1(value.c_str()), Qt::ISODate);
    value.clear();
    first.get("COUNT", value);
    const unsigned long count = std::strtoul(value.c_str(), nullptr, 10);

    recipes_.clear();
    for (unsigned long i = 0; i < count; ++i) {
        NameTaggedRecord recipe;
        recipe.read(in);
        if (!stream_ok(in))
            return false;
        recipes_.push_back(std::move(recipe));
    }
    return true;
}
