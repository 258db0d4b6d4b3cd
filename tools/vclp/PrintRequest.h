// The request file the program hands over: one name-tagged record in stream
// form, with the recipe's TITLE and its CONTENT as wrapped plain text.
#pragma once

#include <QString>
#include <QStringList>

struct PrintRequest {
    QString title;
    QStringList lines;
};

enum class RequestStatus { ok, unreadable, damaged };

// A request that cannot be read in full, or that holds neither TITLE nor
// CONTENT, is damaged.
RequestStatus read_print_request(const QByteArray& path, PrintRequest& request);
