#pragma once
// The installation itself: from the source folder (the installer's own
// folder, holding "Readme.doc" and the test library "тесты") and the
// carried programs into a new target folder, with the initial config.cfg and
// uchzap.adm and the launchers. Folders are Windows-1251 texts as the user
// typed or browsed them; every path is the folder, "/" and a name.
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
  std::string sourceFolder;   // Windows-1251
  std::string targetFolder;   // Windows-1251, exactly as typed
  std::string reportFolder;   // line 2 of config.cfg
  std::string adminPassword;  // its verifier becomes line 1
};

// The kinds of a failed installation the installer tells apart, both said
// in the target window's status line with nothing written: the password
// typed twice was refused, or step 1 failed. A failure of no kind is a
// later step's, its reason (Windows-1251) for the error box.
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

// The whole installation, step by step; each step runs only when the one
// before it succeeded.
velmaro::Status InstallPayload(const InstallSettings& settings, const Payload& payload,
                               const CopyProgress& progress = {});

// Step 1: the target folder, one level, new. Refused when the text is empty,
// when the folder or anything of that name exists, when its parent is
// missing, or when the text holds "?" — the mark a character without a
// Windows-1251 form leaves, which config.cfg could not name either.
bool CreateTargetFolder(const std::string& target);

// Step 2: one file copied whole; the copy gets the source's modification
// time at the two-second resolution the manual's date always had.
velmaro::Status CopyFileKeepDate(const std::string& from, const std::string& to);

// Step 3: `bytes` written as the program file `path`, executable.
velmaro::Status ExtractResourceToFile(std::string_view bytes, const std::string& path);

// Steps 5 and 6: the initial config.cfg and uchzap.adm of `settings`'s
// target folder. A failure reads as the input/output error of its cause.
velmaro::Status WriteDefaultConfig(const InstallSettings& settings);
velmaro::Status WriteDefaultRoster(const std::string& target);

// Line 3 of the new config.cfg: the sample test under the target folder.
std::string defaultTestFile(const std::string& target);

// The input/output error text of a system error number, as the installer's
// error box words it ("Disk full", "I/O error 71").
std::string ioErrorText(int err);

}  // namespace setup
