#pragma once
// The installation itself: from the source folder (the installer's own
// distribution, holding "Readme.doc" and the test library "тесты") and the
// carried programs into a new target folder, with the initial config.cfg and
// uchzap.adm and the launchers. Folders are Windows-1251 texts as the user
// typed or browsed them; every path is the folder, "/" and a name.
//
// Everything is written into a temporary folder beside the target, which
// is renamed into the target's name at the end: a failed installation
// removes it, and one that was killed leaves only that folder, which the
// next installation beside it removes. The target never exists half made.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "common/status.h"

namespace setup {

// The data the installer carries, by number: 2 the trainer, 3 the roster
// manager, 4 the grade journal (1, the licence, is never written).
using Payload = std::function<std::string_view(int number)>;
// Bytes of the test library copied so far, and in all.
using CopyProgress = std::function<void(std::uintmax_t done, std::uintmax_t total)>;

// Where the launchers go and what the new config.cfg says; the program
// fills it from the user's folders, tests from their scratch folders.
struct InstallSettings {
  std::string sourceFolder;   // Windows-1251: the installer's distribution
  std::string targetFolder;   // Windows-1251, as typed (a relative one is the current folder's)
  std::string reportFolder;   // line 2 of config.cfg
  std::string adminPassword;  // its verifier becomes line 1
  std::string testFile;       // line 3 of config.cfg; empty: the sample test under the target
  bool launchers = true;      // the menu folder and the desktop entry
};

// The kinds of a failed installation the installer tells apart, both said
// in the target window's status line with nothing written: the password
// typed twice was refused, or the target folder cannot be made there. A
// failure of no kind is a later step's, its reason (Windows-1251) for the
// error box; nothing of the installation is left after it either.
enum class InstallFailure { PasswordRefused, FolderNotCreated };

// The program files as they are written into the target folder, with their
// resource numbers.
struct CarriedProgram {
  int resource;
  const char* fileName;
};
inline constexpr CarriedProgram kCarriedPrograms[] = {{2, "Velmaro3"}, {3, "roster"}, {4, "gradebook"}};

// The administrator password of the new installation, typed twice: refused
// (PasswordRefused, with what to do) when it is empty or the two differ.
// Nothing is trimmed: the password is what was typed.
velmaro::Status checkNewPassword(const std::string& password, const std::string& repeated);

// The target as the installation writes it everywhere: absolute (a relative
// text is taken from the current folder), without "." and ".." steps or a
// closing "/". Empty stays empty.
std::string absoluteTarget(const std::string& typed);

// Whether a new installation folder can be made at `target` (absolute):
// refused (FolderNotCreated, saying why and what to do) when the text is
// empty, holds "?" (the mark a character without a Windows-1251 form
// leaves, which config.cfg could not name either), "%" (which desktops
// built on GLib cannot start from a launcher) or a control character, when
// anything of that name exists, or when its parent is missing or is no
// folder.
velmaro::Status checkTargetFolder(const std::string& target);

// The whole installation, step by step; each step runs only when the one
// before it succeeded. Nothing is written before the password and the
// target passed their checks.
velmaro::Status InstallPayload(const InstallSettings& settings, const Payload& payload,
                               const CopyProgress& progress = {});

// One file of the distribution copied whole; the copy gets the source's
// modification time at the two-second resolution the manual's date always
// had. A symbolic link is copied as the same link, never followed; anything
// else that is not a regular file is refused. `shownAs` names the copy in a
// message.
velmaro::Status CopyFileKeepDate(const std::string& from, const std::string& to, const std::string& shownAs);

// `bytes` written as the new program file `path`, executable.
velmaro::Status ExtractResourceToFile(std::string_view bytes, const std::string& path,
                                      const std::string& shownAs);

// The initial config.cfg and uchzap.adm, written into `folder` (the work
// folder of an installation into `settings.targetFolder` or `shownFolder`,
// which the messages name); config.cfg names what `settings` say.
velmaro::Status WriteDefaultConfig(const InstallSettings& settings, const std::string& folder);
velmaro::Status WriteDefaultRoster(const std::string& folder, const std::string& shownFolder);

// Line 3 of the new config.cfg: the sample test under the target folder.
std::string defaultTestFile(const std::string& target);

// Why a file of the installation could not be written and what to do, for
// the system error number `err` (Windows-1251).
std::string writeFailureText(const std::string& shownAs, int err);

// Removes the temporary folders that installations into `parent` left when
// they were killed; a folder an installation still works in is kept.
void removeAbandonedInstallations(const std::string& parent);

}  // namespace setup
