#pragma once
// The columns of the file dialog's detail view as a Russian desktop shows
// them, whatever locale the program was started under: the size in whole
// kilobytes, the kind of a folder in Russian and the change time as
// dd.MM.yyyy H:mm; each column wide enough for what it holds.
#include <QIdentityProxyModel>

class QFileDialog;

namespace ui::qt {

// Sits between Qt's file-system model and the dialog's views; everything
// but the shown texts of the size, kind and date columns passes through.
class FileColumns final : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override;
};

// The size of a file as the column shows it: "0 КБ" for an empty file,
// otherwise the kilobytes begun ("1 КБ" for one byte), digits grouped.
QString fileSizeText(qint64 bytes);

// Puts FileColumns into a dialog (Qt's own, not the desktop's) and sizes
// its detail view's columns to their contents, the name taking the rest.
void showFileColumns(QFileDialog& dialog);

}  // namespace ui::qt
