#include "setup/launchers.h"

#include <system_error>

#include "common/cp1251.h"
#include "common/textfile.h"
#include "platform/folders.h"

namespace setup {

namespace fs = std::filesystem;

namespace {

const char* const kMenuName = "velmaro-v3";

struct Entry {
  const char* file;
  const char* name;
  const char* program;  // in the target folder; null for the manual
};
const Entry kEntries[] = {
    {"velmaro-trainer.desktop", "Velmaro3", "Velmaro3"},
    {"velmaro-roster.desktop", "Учетные записи учеников", "roster"},
    {"velmaro-gradebook.desktop", "Статистика Журнал оценок", "gradebook"},
    {"velmaro-manual.desktop", "Инструкция по Velmaro", nullptr},
};

// The installation folder as an absolute path without a closing "/".
fs::path folderOf(const std::string& target) {
  std::error_code ec;
  fs::path p = fs::absolute(velmaro::pathFrom1251(target), ec).lexically_normal();
  if (p.filename().empty() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
  return p;
}

// `program`: the name of the program the entry starts, or null. A program's
// windows carry its file name as their window class (Qt's default), which
// differs from the entry's name; StartupWMClass tells a dock which entry
// the windows belong to.
std::string applicationEntry(const std::string& name, const std::vector<std::string>& argv,
                             const fs::path& folder, const char* program) {
  std::string entry = "[Desktop Entry]\nType=Application\nName=" + stringValue(name) +
                      "\nExec=" + execValue(argv) + "\nPath=" + stringValue(folder.string()) + "\n";
  if (program) entry += std::string("StartupWMClass=") + program + "\n";
  return entry + "Terminal=false\nCategories=X-Velmaro;\n";
}

std::string menuFile() {
  std::string includes;
  for (const auto& e : kEntries) includes += std::string("      <Filename>") + e.file + "</Filename>\n";
  return "<!DOCTYPE Menu PUBLIC \"-//freedesktop//DTD Menu 1.0//EN\"\n"
         " \"http://www.freedesktop.org/standards/menu-spec/menu-1.0.dtd\">\n"
         "<Menu>\n"
         "  <Name>Applications</Name>\n"
         "  <Menu>\n"
         "    <Name>" +
         std::string(kMenuName) +
         "</Name>\n"
         "    <Directory>" +
         kMenuName +
         ".directory</Directory>\n"
         "    <Include>\n" +
         includes +
         "    </Include>\n"
         "  </Menu>\n"
         "</Menu>\n";
}

}  // namespace

LauncherFolders LauncherFolders::forCurrentUser() {
  return {platform::applicationsFolder(), platform::dataHomeFolder() / "desktop-directories",
          platform::configHomeFolder() / "menus" / "applications-merged", platform::desktopFolder()};
}

std::string stringValue(const std::string& text) {
  std::string out;
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\r':
        out += "\\r";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::string execValue(const std::vector<std::string>& argv) {
  std::string line;
  for (const auto& arg : argv) {
    if (!line.empty()) line += ' ';
    line += '"';
    for (char c : arg) {
      if (c == '"' || c == '`' || c == '$' || c == '\\') line += '\\';
      if (c == '%') line += '%';
      line += c;
    }
    line += '"';
  }
  return stringValue(line);
}

std::vector<LauncherFile> launcherFiles(const std::string& target, const LauncherFolders& folders) {
  const fs::path folder = folderOf(target);
  std::vector<LauncherFile> files;
  for (const auto& e : kEntries) {
    std::vector<std::string> argv;
    if (e.program) argv = {(folder / e.program).string()};
    else argv = {"xdg-open", (folder / "Readme.doc").string()};
    files.push_back({folders.applications / e.file, applicationEntry(e.name, argv, folder, e.program)});
  }
  files.push_back({folders.directories / (std::string(kMenuName) + ".directory"),
                   "[Desktop Entry]\nType=Directory\nName=Velmaro V3.0 L\n"});
  files.push_back({folders.mergedMenus / (std::string(kMenuName) + ".menu"), menuFile()});
  files.push_back({folders.desktop / "Velmaro3.desktop",
                   applicationEntry("Velmaro3", {(folder / "Velmaro3").string()}, folder, "Velmaro3"), true});
  return files;
}

void CreateShortcuts(const std::string& target, const LauncherFolders& folders) {
  for (const auto& f : launcherFiles(target, folders)) {
    std::error_code ec;
    fs::create_directories(f.path.parent_path(), ec);
    if (!velmaro::writeFileAtomic(f.path, f.content)) continue;
    if (f.executable)
      fs::permissions(f.path, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                      fs::perm_options::add, ec);
  }
}

}  // namespace setup
