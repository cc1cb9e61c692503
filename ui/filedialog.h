#pragma once
// The common file-open and file-save dialogs. The dialog keeps the last
// chosen path for the whole run: `execute` returns whether the user
// confirmed, and `fileName` afterwards holds the confirmed path, or after a
// cancel the path remembered from before. Moving through folders in the
// dialog makes each folder shown the program's current folder, and it stays
// so after the dialog closes.
#include <filesystem>
#include <functional>

#include "ui/component.h"

namespace ui {

class Form;

class FileDialog : public Component {
 public:
  enum class Kind { Open, Save };
  FileDialog(Form* form, std::string name, Kind kind);
  const char* kindName() const override { return kind_ == Kind::Open ? "OpenDialog" : "SaveDialog"; }
  Kind kind() const { return kind_; }

  // "caption|pattern|caption|pattern": the filter list.
  const Text& filter() const { return filter_; }
  void setFilter(const Text& v) { filter_ = v; }
  // The filter choices as caption and pattern pairs.
  std::vector<std::pair<Text, Text>> filters() const;
  void setInitialDir(const Text& v) { initialDir_ = v; }
  const Text& fileName() const { return fileName_; }
  void setFileName(const Text& v) { fileName_ = v; }

  bool execute();
  bool isOpen() const { return open_; }

  std::function<void()> onFolderChange;
  std::function<void()> onClose;

  // For backends and the scripted user: the dialog now shows this folder
  // (the current folder moves there and onFolderChange runs).
  void folderShown(const std::filesystem::path& folder);
  // The user confirmed `path` (absolute), or cancelled.
  void finish(bool confirmed, const Text& path = {});
  // The user confirmed `path` (absolute) as the system names it: `fileName`
  // becomes its text, and `chosenPath` keeps it whole, also where the text
  // cannot hold a character of it.
  void confirm(const std::filesystem::path& path);
  // The path last confirmed, as the system names it.
  const std::filesystem::path& chosenPath() const { return chosenPath_; }
  // The folder the dialog opens in: the initial folder, else the current one.
  std::filesystem::path startFolder() const;

  void describe(PropertyList& out) const override;

 private:
  void close(bool confirmed, const Text& name, const std::filesystem::path& path);

  Kind kind_;
  Text filter_, initialDir_, fileName_;
  std::filesystem::path chosenPath_;
  bool open_ = false;
  bool confirmed_ = false;
};

class OpenDialog : public FileDialog {
 public:
  OpenDialog(Form* form, std::string name) : FileDialog(form, std::move(name), Kind::Open) {}
};

class SaveDialog : public FileDialog {
 public:
  SaveDialog(Form* form, std::string name) : FileDialog(form, std::move(name), Kind::Save) {}
};

}  // namespace ui
