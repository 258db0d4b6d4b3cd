#include "FileDialogs.h"

#include <QHeaderView>
#include <QTreeView>

#include <algorithm>

void FitColumns(QFileDialog& dialog)
{
    // The name takes the room the size, kind and date leave it, so that
    // "100.5 MiB" is never cut to "100...MiB".
    auto* details = dialog.findChild<QTreeView*>("treeView");
    if (!details)
        return;
    QHeaderView* header = details->header();
    header->setStretchLastSection(false);
    header->setSectionResizeMode(QHeaderView::ResizeToContents);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    const QFontMetrics metrics = dialog.fontMetrics();
    dialog.resize(std::max(dialog.width(), metrics.averageCharWidth() * 110),
                  std::max(dialog.height(), metrics.height() * 28));
}

bool RunFileDialog(QFileDialog& dialog, zstring& path)
{
    FitColumns(dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = zstring(dialog.selectedFiles().first().toLocal8Bit().toStdString());
    return !path.empty();
}
