// A cookbook handed to the print driver: one file the driver reads after its
// print dialog. It is a stream of name-tagged records, the same form as a
// recipe's print request: first one that names the cookbook (COOKBOOK its
// title, ICON the book's icon number, DATE as yyyy-MM-dd, COUNT the number
// of recipes, SCALED a line "INDEX FACTOR" for each recipe shown scaled),
// then each recipe's record: its TITLE, CONTENT and structure fields.
#pragma once

#include "CookbookSource.h"
#include "name_tagged_record.h"

#include <QDate>
#include <QString>

#include <iosfwd>
#include <map>
#include <vector>

// False when the stream failed.
bool write_cookbook_request(std::ostream& out, const CookbookSource& source, const QString& title, int icon_number,
                            const QDate& date);

// True for the first record of a cookbook request.
bool is_cookbook_request(const NameTaggedRecord& first);

// The recipes of a cookbook request, held in memory.
class CookbookRequest : public CookbookSource {
public:
    // Takes the first record, already read, and reads the recipes after it.
    // False when fewer recipes follow than it names.
    bool read(const NameTaggedRecord& first, std::istream& in);

    const QString& title() const { return title_; }
    int icon_number() const { return icon_number_; }
    const QDate& date() const { return date_; }

    std::size_t count() const override { return recipes_.size(); }
    RecordView record(std::size_t index) const override { return recipes_[index].view(); }
    double scale(std::size_t index) const override;

private:
    QString title_;
    int icon_number_ = 0;
    QDate date_;
    std::vector<NameTaggedRecord> recipes_;
    std::map<std::size_t, double> scales_;
};
