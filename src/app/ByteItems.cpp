/*
 * Builds list rows that show bytes as display text while keeping the raw bytes under Qt::UserRole,
 * from which item_bytes copies them back unchanged.
 */
#include "ByteItems.h"

#include "RecordText.h"

#include <QListWidgetItem>

namespace {

constexpr int bytes_role = Qt::UserRole;

}  // namespace

QListWidgetItem* bytes_item(const zstring& bytes, const QIcon& icon)
{
    auto* item = new QListWidgetItem(icon, display_text(bytes));
    item->setData(bytes_role, QByteArray(bytes.c_str(), static_cast<qsizetype>(bytes.length())));
    return item;
}

zstring item_bytes(const QListWidgetItem* item)
{
    return zstring(item->data(bytes_role).toByteArray().toStdString());
}
