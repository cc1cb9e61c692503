/*
 * Runs the message box and the file dialog modally, each returning to its caller only once closed.
 * The message title is kept for the whole process and read anew for each box. A file dialog is set
 * up from the FileDialog model, reports folders to it while open, and hands it the outcome at the
 * end.
 */
#include "ui/qt/dialogs.h"

#include <QCoreApplication>
#include <QFileDialog>
#include <QMessageBox>

#include "ui/filedialog.h"
#include "ui/qt/convert.h"
#include "ui/qt/filecolumns.h"

namespace ui::qt {

namespace {
QString& messageTitle() {
  static QString title;
  return title;
}
}  // namespace

void setMessageTitle(const QString& title) { messageTitle() = title; }

void showMessageBox(const Text& text, QWidget* parent) {
  const QString title = messageTitle().isEmpty() ? QCoreApplication::applicationName() : messageTitle();
  QMessageBox box(QMessageBox::NoIcon, title, qText(text), QMessageBox::Ok, parent);
  box.setObjectName(QStringLiteral("message"));
  box.setWindowModality(Qt::ApplicationModal);
  box.exec();
}

// A pair "Texts" and "*.txt; *.doc" becomes "Texts (*.txt *.doc)". Empty pieces, as after a
// trailing ';', are dropped, and a pair with no pattern left gets "*".
QStringList nameFilters(const FileDialog& dialog) {
  QStringList out;
  for (const auto& [cap, pattern] : dialog.filters()) {
    QStringList patterns;
    for (const QString& p : qText(pattern).split(QChar(';'))) {
      const QString t = p.trimmed();
      if (!t.isEmpty()) patterns << t;
    }
    if (patterns.isEmpty()) patterns << QStringLiteral("*");
    // The dialog hides the part in brackets and filters by it.
    out << qText(cap).trimmed() + QStringLiteral(" (") + patterns.join(QChar(' ')) + QChar(')');
  }
  return out;
}

void runFileDialog(FileDialog& dialog, QWidget* parent) {
  QFileDialog d(parent);
  d.setObjectName(QString::fromStdString(dialog.name()));
  // Set before showFileColumns, which looks for a child view that only Qt's own dialog has. With
  // DontConfirmOverwrite, this dialog does not ask before an existing file is chosen for saving.
  d.setOptions(QFileDialog::DontUseNativeDialog | QFileDialog::DontConfirmOverwrite |
               QFileDialog::HideNameFilterDetails);
  showFileColumns(d);
  d.setWindowModality(Qt::ApplicationModal);
  const bool open = dialog.kind() == FileDialog::Kind::Open;
  d.setAcceptMode(open ? QFileDialog::AcceptOpen : QFileDialog::AcceptSave);
  d.setFileMode(open ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
  const QStringList filters = nameFilters(dialog);
  if (!filters.isEmpty()) d.setNameFilters(filters);
  const auto start = dialog.startFolder();
  const QString startDir = QString::fromStdString(start.string());
  d.setDirectory(startDir);
  if (!dialog.fileName().empty()) {
    // Only the last part of the name is selected, since a full path would make selectFile switch
    // away from the start folder.
    const QString name = QFileInfo(qText(dialog.fileName())).fileName();
    if (!name.isEmpty()) d.selectFile(name);
  }
  // Every folder shown becomes the program's current folder, the start
  // folder first.
  QString shown;
  // Paths are compared in absolute form, so the same folder reported twice in a row reaches the
  // model once.
  auto folder = [&](const QString& dir) {
    const QString abs = QDir(dir).absolutePath();
    if (abs == shown) return;
    shown = abs;
    dialog.folderShown(std::filesystem::path(abs.toStdString()));
  };
  // Called by hand, because setDirectory ran before the signal was connected.
  folder(startDir);
  QObject::connect(&d, &QFileDialog::directoryEntered, &d, folder);
  // Both a cancelled dialog and an empty selection end in finish(false); an accepted file is
  // passed on as an absolute path.
  if (d.exec() == QDialog::Accepted && !d.selectedFiles().isEmpty())
    dialog.confirm(
        std::filesystem::path(QFileInfo(d.selectedFiles().first()).absoluteFilePath().toStdString()));
  else dialog.finish(false);
}

}  // namespace ui::qt
