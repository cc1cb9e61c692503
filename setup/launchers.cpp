/*
 * Builds the path and text of each launcher file in memory, then writes them in a single loop.
 * CreateShortcuts drives this: launcherFiles turns kEntries into desktop entries, a menu folder
 * and a merged menu, and launcherIconFiles supplies icons when systemHasIcons finds none. Since
 * building writes nothing, the list also serves to tell where an installation's launchers lie. A
 * non-empty programs folder changes the commands in the entries, not the paths of the files.
 * systemProgramsFolder reads the same kEntries to learn which programs a package must hold.
 */
#include "setup/launchers.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <string_view>
#include <system_error>

#include <unistd.h>

#include "common/cp1251.h"
#include "common/programicons.h"
#include "common/textfile.h"
#include "platform/folders.h"
#include "platform/shell.h"

// The icons carried by the installer (assets/icons), numbered by
// iconResource().
namespace launchericons {
std::string_view resource(int number);
}

namespace setup {

namespace fs = std::filesystem;

namespace {

// Names the submenu and both of its files. The menu file refers to the ".directory" file by this
// name, so launcherFiles and menuFile must both build on it.
const char* const kMenuName = "velmaro-v3";

// Keywords: the English ones for every language, the Russian ones (with
// the English, which a Russian desktop would otherwise hide) for Russian.
struct Entry {
  const char* file;
  const char* name;
  const char* program;  // in the target folder; null for the manual
  const velmaro::ProgramIcon& icon;
  const char* comment;
  const char* keywordsEn;
  const char* keywordsRu;
};
// The trainer must stay first, because launcherFiles takes kEntries[0] for the copy on the
// desktop. Every keyword list ends in ";", which lets applicationEntry join the Russian and
// English lists without adding a separator.
const Entry kEntries[] = {
    {"velmaro-trainer.desktop", "Velmaro3", "Velmaro3", velmaro::kTrainerIcon,
     "Тестирование учеников с оценкой и отчетом", "test;quiz;exam;school;",
     "тест;тестирование;тренажер;экзамен;школа;"},
    {"velmaro-roster.desktop", "Учетные записи учеников", "roster", velmaro::kRosterIcon,
     "Группы учеников и их пароли для входа в тест тренажер", "students;accounts;groups;passwords;",
     "ученики;учетные записи;группы;пароли;"},
    {"velmaro-gradebook.desktop", "Статистика Журнал оценок", "gradebook", velmaro::kGradebookIcon,
     "Отчеты учеников, оценки и разбор ошибок", "grades;gradebook;reports;statistics;",
     "оценки;журнал;отчеты;статистика;"},
    {"velmaro-manual.desktop", "Инструкция по Velmaro", nullptr, velmaro::kManualIcon,
     "Как работать с тест тренажером Velmaro", "manual;help;", "инструкция;справка;руководство;"},
};

// The icons the launchers name: the entries' and, for the menu folder, the
// trainer's.
const velmaro::ProgramIcon* const kLauncherIcons[] = {&velmaro::kTrainerIcon, &velmaro::kRosterIcon,
                                                      &velmaro::kGradebookIcon, &velmaro::kManualIcon};

// The installer carries icon k of kLauncherIcons at `size` pixels as
// resource size * 10 + k (setup/CMakeLists.txt numbers them so).
int iconResource(int size, int k) { return size * 10 + k; }

// The installation folder as an absolute path without a closing "/".
fs::path folderOf(const std::string& target) {
  std::error_code ec;
  fs::path p = fs::absolute(velmaro::pathFrom1251(target), ec).lexically_normal();
  // After normalising, "/opt/velm/" still ends in a separator and has an empty file name; its
  // parent path is "/opt/velm". The root folder also has an empty file name but must stay "/",
  // hence the last test.
  if (p.filename().empty() && p.has_parent_path() && p != p.root_path()) p = p.parent_path();
  return p;
}

// `program`: the name of the program the entry starts, or null. A program's
// windows carry its file name as their window class (Qt's default), which
// differs from the entry's name; StartupWMClass tells a dock which entry
// the windows belong to.
std::string applicationEntry(const Entry& e, const std::vector<std::string>& argv, const fs::path& folder) {
  // Name, comment and folder pass through stringValue, since a raw line end in one of them would
  // start a new line of the entry. The command goes through execValue, which already includes that
  // step.
  std::string entry = "[Desktop Entry]\nType=Application\nName=" + stringValue(e.name) +
                      "\nComment=" + stringValue(e.comment) + "\nIcon=" + e.icon.name +
                      "\nExec=" + execValue(argv) + "\nPath=" + stringValue(folder.string()) + "\n";
  if (e.program) entry += std::string("StartupWMClass=") + e.program + "\n";
  return entry + "Terminal=false\nCategories=Education;X-Velmaro;\nKeywords=" + e.keywordsEn +
         "\nKeywords[ru]=" + e.keywordsRu + e.keywordsEn + "\n";
}

// The outer menu is called "Applications" so that it merges with the desktop's main menu of that
// name, and the inner one becomes a submenu there. Entries are included by file name, so a new row
// in kEntries appears in the submenu without a change here.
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
          platform::configHomeFolder() / "menus" / "applications-merged", platform::desktopFolder(),
          platform::dataHomeFolder() / "icons"};
}

std::string stringValue(const std::string& text) {
  std::string out;
  // Going byte by byte is sound for UTF-8: the bytes of a multi-byte character are all above 0x7F
  // and cannot match one of these cases.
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

// Escapes twice, first for the quoted argument and then for the string value, in that order
// because a reader undoes them in reverse. The argument a$b becomes "a\$b" and is written as
// "a\\$b"; a single backslash ends up as four. An empty argument is kept as a pair of quotes.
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

fs::path systemProgramsFolder(const fs::path& own) {
  if (own.empty()) return {};
  // One missing or non-executable program is enough to answer with an empty path, so launchers are
  // never pointed at a partial set. The manual has no program and is skipped.
  for (const auto& e : kEntries) {
    if (!e.program) continue;
    const fs::path program = own / e.program;
    std::error_code ec;
    if (!fs::is_regular_file(program, ec) || access(program.c_str(), X_OK) != 0) return {};
  }
  return own;
}

fs::path systemProgramsFolder() { return systemProgramsFolder(platform::executableFolder()); }

std::vector<LauncherFile> launcherFiles(const std::string& target, const LauncherFolders& folders,
                                        const fs::path& programs) {
  const fs::path folder = folderOf(target);
  // A program of the installation: the package's, told the folder, or the
  // one carried into it.
  auto start = [&](const char* program) -> std::vector<std::string> {
    // With programs in /usr/lib/velmaro and the folder /home/u/Velm3, the roster's command is
    // /usr/lib/velmaro/roster --folder /home/u/Velm3; without a programs folder it is
    // /home/u/Velm3/roster alone.
    if (programs.empty()) return {(folder / program).string()};
    return {(programs / program).string(), "--folder", folder.string()};
  };
  std::vector<LauncherFile> files;
  for (const auto& e : kEntries) {
    std::vector<std::string> argv;
    if (e.program) argv = start(e.program);
    else argv = {"xdg-open", (folder / "Readme.doc").string()};
    files.push_back({folders.applications / e.file, applicationEntry(e, argv, folder)});
  }
  files.push_back({folders.directories / (std::string(kMenuName) + ".directory"),
                   std::string("[Desktop Entry]\nType=Directory\nName=Velmaro V3.0 L\nIcon=") +
                       velmaro::kTrainerIcon.name + "\n"});
  files.push_back({folders.mergedMenus / (std::string(kMenuName) + ".menu"), menuFile()});
  // The same entry as the trainer's in the menu, under another file name. It alone is marked
  // executable, as some desktops refuse to start an entry lying on the desktop without that
  // permission.
  files.push_back(
      {folders.desktop / "Velmaro3.desktop", applicationEntry(kEntries[0], start("Velmaro3"), folder), true});
  return files;
}

std::vector<LauncherFile> launcherIconFiles(const LauncherFolders& folders) {
  std::vector<LauncherFile> files;
  if (folders.icons.empty()) return files;
  for (int size : velmaro::kIconSizes) {
    const std::string theme = "hicolor/" + std::to_string(size) + "x" + std::to_string(size) + "/apps";
    for (int k = 0; k < static_cast<int>(std::size(kLauncherIcons)); ++k) {
      // The number ties the size to the position in kLauncherIcons: 48 pixels and k = 1 give 481,
      // the roster's icon. Reordering that array without renumbering the resources would store
      // pictures under the wrong names, and an eleventh icon would run into the numbers of the
      // next size.
      const std::string_view png = launchericons::resource(iconResource(size, k));
      // A build that carries no icons writes none.
      if (png.empty()) continue;
      files.push_back(
          {folders.icons / theme / (std::string(kLauncherIcons[k]->name) + ".png"), std::string(png)});
    }
  }
  return files;
}

bool systemHasIcons() {
  const char* set = std::getenv("XDG_DATA_DIRS");
  // An empty variable counts as unset, as the XDG base directory rules ask, and the standard
  // folders stand in.
  const std::string dirs = set && *set ? set : "/usr/local/share/:/usr/share/";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    // Without a further ":" the find gives npos, which min cuts to the length. For "a:b" the
    // pieces are 0 to 1 and 2 to 3, then start becomes 4 and the loop ends. Empty pieces, as from
    // a closing ":", are skipped below.
    const std::size_t end = std::min(dirs.find(':', start), dirs.size());
    const std::string dir = dirs.substr(start, end - start);
    std::error_code ec;
    if (!dir.empty() && fs::is_regular_file(fs::path(dir) / "icons/hicolor/48x48/apps" /
                                                (std::string(velmaro::kTrainerIcon.name) + ".png"),
                                            ec))
      return true;
    start = end + 1;
  }
  return false;
}

void CreateShortcuts(const std::string& target, const LauncherFolders& folders, const fs::path& programs) {
  std::vector<LauncherFile> files = launcherFiles(target, folders, programs);
  // The check looks for the trainer's icon at one size and lets it speak for the whole set, so
  // icons are written all together or not at all.
  if (!systemHasIcons())
    for (LauncherFile& icon : launcherIconFiles(folders)) files.push_back(std::move(icon));
  for (const auto& f : files) {
    std::error_code ec;
    // The error is not looked at here: if the folder could not be made, the write below fails and
    // the loop goes on to the next file.
    fs::create_directories(f.path.parent_path(), ec);
    if (!velmaro::writeFileAtomic(f.path, f.content)) continue;
    if (f.executable)
      fs::permissions(f.path, fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec,
                      fs::perm_options::add, ec);
  }
}

}  // namespace setup
