// The file dialogs, their columns as wide as what they show and the dialog
// wide enough for them.
#pragma once

#include "zstring.h"

#include <QFileDialog>

// Gives the details of Qt's own dialog (a desktop's own dialog has none
// here) columns as wide as their texts, the name taking the room left.
void FitColumns(QFileDialog& dialog);
// Runs the dialog, its columns fitted; the path chosen, in the local
// encoding. False when it was cancelled.
bool RunFileDialog(QFileDialog& dialog, zstring& path);
