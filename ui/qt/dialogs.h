#pragma once
// The message box and the common file dialogs on screen.
#include <QStringList>

#include "ui/types.h"

class QWidget;

namespace ui {
class FileDialog;
}

namespace ui::qt {

// A message box with an OK button and the program's title (else the
// application's name) as its title; returns when it is closed (timers keep
// ticking meanwhile).
void showMessageBox(const Text& text, QWidget* parent);
// The title of the program's message boxes: the name a person knows it by.
void setMessageTitle(const QString& title);

// The file dialog for `dialog`, Qt's own (not the desktop's) so that every
// folder it shows is reported to the dialog; ends with dialog.finish.
void runFileDialog(FileDialog& dialog, QWidget* parent);

// The name filters for a dialog's "caption|pattern" pairs: the caption shown,
// the patterns (separated by ';') applied.
QStringList nameFilters(const FileDialog& dialog);

}  // namespace ui::qt
