#pragma once
// The launchers of an installation, as freedesktop entries for the current
// user, laid out the way xdg-desktop-menu lays out a menu folder:
//   applications/velmaro-trainer.desktop     the trainer
//   applications/velmaro-roster.desktop      the roster manager
//   applications/velmaro-gradebook.desktop   the grade journal
//   applications/velmaro-manual.desktop      the manual, opened by xdg-open
//   desktop-directories/velmaro-v3.directory the menu folder "Velmaro V3.0 L"
//   menus/applications-merged/velmaro-v3.menu  puts the four in that folder
//   Desktop/Velmaro3.desktop                 the trainer on the desktop
//   icons/hicolor/SIZExSIZE/apps/velmaro-*.png  the icons the entries name,
//                                 where the system's icon theme lacks them
// Each starts its target with the installation folder as working folder.
// An installation made from the package holds only the user's data: its
// launchers start the package's programs with "--folder" and the
// installation folder, so that an upgrade of the package reaches it.
// The entries are filed under Education, so that desktops without merged
// menus show them there too, and under the suite's own category X-Velmaro.
// A later installation writes the same names, so its entries replace the
// earlier ones.
#include <filesystem>
#include <string>
#include <vector>

namespace setup {

struct LauncherFolders {
  std::filesystem::path applications;  // $XDG_DATA_HOME/applications
  std::filesystem::path directories;   // $XDG_DATA_HOME/desktop-directories
  std::filesystem::path mergedMenus;   // $XDG_CONFIG_HOME/menus/applications-merged
  std::filesystem::path desktop;       // the XDG desktop folder
  std::filesystem::path icons{};       // $XDG_DATA_HOME/icons; empty: no icons written
  static LauncherFolders forCurrentUser();
};

// One file the launchers consist of: where it goes and its bytes (UTF-8).
struct LauncherFile {
  std::filesystem::path path;
  std::string content;
  bool executable = false;
};

// The folder of the programs the package installed beside the running
// installer (/usr/lib/velmaro), or empty when the installer runs from a
// standalone distribution, which carries the programs into each
// installation. Decided by the three programs being there, executable.
std::filesystem::path systemProgramsFolder();
// The same for the installer in `own`.
std::filesystem::path systemProgramsFolder(const std::filesystem::path& own);

// The files for an installation in `target` (Windows-1251, as typed; a
// relative folder is taken from the current folder). `programs`: the folder
// of the package's programs the launchers start, or empty for the programs
// in the installation folder.
std::vector<LauncherFile> launcherFiles(const std::string& target, const LauncherFolders& folders,
                                        const std::filesystem::path& programs = {});

// The icons of the four entries and the menu folder in every size of the
// theme, as PNG files under `folders.icons` (none when it is empty).
std::vector<LauncherFile> launcherIconFiles(const LauncherFolders& folders);

// Whether the system's icon theme already holds the suite's icons (the
// package installs them): a folder of $XDG_DATA_DIRS holds
// icons/hicolor/48x48/apps/velmaro-trainer.png.
bool systemHasIcons();

// Writes the launchers, and the icons when the system lacks them; a folder
// or file that cannot be written is passed over without a word, as the
// installation has nothing to add about it.
void CreateShortcuts(const std::string& target, const LauncherFolders& folders,
                     const std::filesystem::path& programs = systemProgramsFolder());

// A value of the Exec key that runs `argv` as given: every argument quoted
// and escaped by the Desktop Entry rules, "%" doubled, and the whole then
// escaped as a string value.
std::string execValue(const std::vector<std::string>& argv);
// A string value: backslash, line end, tab and carriage return escaped.
std::string stringValue(const std::string& text);

}  // namespace setup
