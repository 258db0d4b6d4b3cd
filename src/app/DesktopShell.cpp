/*
 * Opens files and addresses with the desktop's default handlers; paths are read in the local 8-bit
 * encoding, addresses as UTF-8.
 */
#include "DesktopShell.h"

#include <QDesktopServices>
#include <QString>
#include <QUrl>

bool DesktopShell::open_local_file(const zstring& path)
{
    return QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromLocal8Bit(path.c_str())));
}

void DesktopShell::open_url(const zstring& address)
{
    QDesktopServices::openUrl(QUrl(QString::fromUtf8(address.c_str())));
}
