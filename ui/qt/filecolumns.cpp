/*
 * Rewrites three columns of the file dialog on their way from the file-system model to the view.
 * showFileColumns installs the proxy, and the view then asks FileColumns::data for each cell,
 * which builds sizes, folder kinds and times from the file's QFileInfo. The locale is fixed in one
 * helper, so the process's own has no effect on sizes and times.
 */
#include "ui/qt/filecolumns.h"

#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLocale>
#include <QMimeDatabase>
#include <QTreeView>

namespace ui::qt {

namespace {

// The columns of Qt's file-system model.
enum Column { Name = 0, Size = 1, Kind = 2, Changed = 3 };

QLocale russian() { return QLocale(QLocale::Russian, QLocale::Russia); }

}  // namespace

QString fileSizeText(qint64 bytes) {
  // Rounds up: 1024 bytes give 1, 1025 give 2; a negative size counts as 0.
  const qint64 kilobytes = bytes <= 0 ? 0 : (bytes + 1023) / 1024;
  return russian().toString(kilobytes) + QStringLiteral(" КБ");
}

QVariant FileColumns::data(const QModelIndex& index, int role) const {
  const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
  if (role != Qt::DisplayRole || !files || !index.isValid() || index.column() == Name)
    return QIdentityProxyModel::data(index, role);
  // fileInfo takes indexes of the source model, so the proxy's index must be mapped first.
  const QFileInfo info = files->fileInfo(mapToSource(index));
  switch (index.column()) {
    case Size:
      return info.isDir() ? QString() : fileSizeText(info.size());
    case Kind:
      // Qt names folders in English whatever the translation; the MIME
      // database knows the Russian name. Files keep Qt's (the same source).
      if (info.isDir()) return QMimeDatabase().mimeTypeForName(QStringLiteral("inode/directory")).comment();
      return QIdentityProxyModel::data(index, role);
    case Changed:
      return russian().toString(info.lastModified(), QStringLiteral("dd.MM.yyyy H:mm"));
    default:
      return QIdentityProxyModel::data(index, role);
  }
}

void showFileColumns(QFileDialog& dialog) {
  // The dialog is the proxy's parent and deletes it.
  dialog.setProxyModel(new FileColumns(&dialog));
  auto* view = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
  if (!view) return;
  QHeaderView* header = view->header();
  // Otherwise the last column would stretch as well and take room from the name.
  header->setStretchLastSection(false);
  header->setSectionResizeMode(Name, QHeaderView::Stretch);
  for (int c : {Size, Kind, Changed}) header->setSectionResizeMode(c, QHeaderView::ResizeToContents);
}

}  // namespace ui::qt
