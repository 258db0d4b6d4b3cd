/*
 * Compares titles run by run, a run being the longest stretch of all digits or all other
 * characters: two digit runs compare by value, any other pair through the case-insensitive
 * collator.
 */
#include "TitleOrder.h"

namespace {

// The run of characters from `at` that are all digits, or all not.
QStringView run(QStringView text, qsizetype at)
{
    const bool digits = text[at].isDigit();
    qsizetype end = at;
    while (end < text.size() && text[end].isDigit() == digits)
        ++end;
    return text.mid(at, end - at);
}

// Two runs of digits by the numbers they write.
int compare_numbers(QStringView a, QStringView b)
{
    // Leading zeros go but one digit stays, so "007" and "7" tie. The longer number is then the
    // larger, so "9" comes before "10".
    while (a.size() > 1 && a[0] == u'0')
        a = a.mid(1);
    while (b.size() > 1 && b[0] == u'0')
        b = b.mid(1);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

}  // namespace

TitleOrder::TitleOrder()
{
    collator_.setCaseSensitivity(Qt::CaseInsensitive);
}

int TitleOrder::compare(QStringView a, QStringView b) const
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const QStringView left = run(a, i);
        const QStringView right = run(b, j);
        const int order = left[0].isDigit() && right[0].isDigit() ? compare_numbers(left, right)
                                                                   : collator_.compare(left, right);
        if (order != 0)
            return order;
        i += left.size();
        j += right.size();
    }
    // Every run matched, so the title that ran out first comes first.
    if (i < a.size() || j < b.size())
        return i < a.size() ? 1 : -1;
    // Equal by runs, as "No. 07" and "No. 7" are: the collator on the whole strings decides.
    return collator_.compare(a, b);
}
