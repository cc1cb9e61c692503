/*
 * Holds the state of a file dialog while the backend shows it. execute() opens it and hands over
 * to the backend, which reports back through folderShown() and through finish() or confirm(); both
 * of these end in close(), which records the result and runs onClose.
 */
#include "ui/filedialog.h"

#include <system_error>

#include "common/cp1251.h"
#include "ui/application.h"
#include "ui/backend.h"
#include "ui/form.h"

namespace ui {

namespace fs = std::filesystem;

FileDialog::FileDialog(Form* form, std::string name, Kind kind)
    : Component(form, std::move(name)), kind_(kind) {}

std::vector<std::pair<Text, Text>> FileDialog::filters() const {
  std::vector<std::pair<Text, Text>> out;
  std::vector<Text> parts;
  Text part;
  for (char c : filter_) {
    if (c == '|') {
      parts.push_back(part);
      part.clear();
    } else {
      part += c;
    }
  }
  parts.push_back(part);
  // Steps by pairs, so a last caption without a pattern is dropped: "A|*.a|B" gives one pair, and
  // an empty filter gives none.
  for (std::size_t i = 0; i + 1 < parts.size(); i += 2) out.emplace_back(parts[i], parts[i + 1]);
  return out;
}

bool FileDialog::execute() {
  open_ = true;
  confirmed_ = false;
  Application::instance().backend().runFileDialog(*this);
  // A backend that returns without reporting a result counts as a cancel.
  if (open_) finish(false);
  return confirmed_;
}

void FileDialog::folderShown(const fs::path& folder) {
  std::error_code ec;
  // With the error code a folder that cannot be entered throws nothing, and the handler below
  // still runs.
  fs::current_path(folder, ec);
  fire(onFolderChange);
}

void FileDialog::finish(bool confirmed, const Text& path) {
  close(confirmed, path, fs::path(velmaro::toUtf8(path)));
}

void FileDialog::confirm(const fs::path& path) { close(true, velmaro::toCp1251(path.native()), path); }

void FileDialog::close(bool confirmed, const Text& name, const fs::path& path) {
  // Only the first report counts, so onClose runs once for each opening.
  if (!open_) return;
  open_ = false;
  confirmed_ = confirmed;
  if (confirmed) {
    fileName_ = name;
    chosenPath_ = path;
  }
  fire(onClose);
}

fs::path FileDialog::startFolder() const {
  std::error_code ec;
  if (!initialDir_.empty()) {
    fs::path p(velmaro::toUtf8(initialDir_));
    if (fs::is_directory(p, ec)) return p;
  }
  return fs::current_path(ec);
}

void FileDialog::describe(PropertyList& out) const {
  Component::describe(out);
  out.emplace_back("FileName", describeText(fileName_));
  out.emplace_back("InitialDir", describeText(initialDir_));
  out.emplace_back("Filter", describeText(filter_));
  out.emplace_back("Open", describeBool(open_));
}

}  // namespace ui
