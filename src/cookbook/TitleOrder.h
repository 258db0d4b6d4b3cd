// The order titles and names are listed in, as a reader looks for them:
// alphabetical in the user's language, letter case aside, and numbers by
// their value ("No. 9" before "No. 10") whatever the locale.
#pragma once

#include <QCollator>
#include <QString>

class TitleOrder {
public:
    TitleOrder();
    // Negative, zero or positive as a comes before, with or after b.
    int compare(QStringView a, QStringView b) const;
    bool operator()(const QString& a, const QString& b) const { return compare(a, b) < 0; }

private:
    QCollator collator_;
};
