// List rows that keep the bytes they show, so a name that is not UTF-8
// still finds its book or its word.
#pragma once

#include "zstring.h"

#include <QIcon>

class QListWidgetItem;

QListWidgetItem* bytes_item(const zstring& bytes, const QIcon& icon = QIcon());
zstring item_bytes(const QListWidgetItem* item);
