#pragma once
// uchzap.adm: the groups and student accounts, shared by the trainer and the
// roster manager. Windows-1251 text, CR LF after every line:
//   line 1               G, the number of group lines that follow
//   lines 2 .. G+1       one group name each
//   then, to the end     records of three lines: name, group, password
// Fields are whole lines, compared byte for byte; passwords stand in clear
// because the teacher hands them out. The lists have no fixed size limit.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"
#include "common/textfile.h"

namespace velmaro {

struct StudentAccount {
  std::string name;
  std::string group;
  std::string password;
  bool operator==(const StudentAccount&) const = default;
};

struct Roster {
  std::vector<std::string> groups;
  std::vector<StudentAccount> students;
  bool operator==(const Roster&) const = default;
};

// The kinds of a failed read; after each the roster read is empty.
enum class RosterFailure {
  Missing,    // the file cannot be opened: the programs show their warning
  Malformed,  // the first line holds no group count
  BadText,    // UTF-8 holding a character Windows-1251 lacks
};

// Reading. The group count is the first word of the file (blanks, tabs and
// line ends before it skipped, the rest of its line ignored); it must be
// decimal digits only. A file without it (an empty one included) is damaged. When the file ends
// before G group lines, the lines present are the groups. A record cut short
// by the end of the file gets empty texts for its missing lines.
Result<Roster> parseRoster(std::string_view bytes);
// A UTF-8 file is converted first (common/textinput.h).
Result<Roster> loadRoster(const std::filesystem::path& path);

// Writing exactly the given lists; line 1 is the number of groups written.
std::string formatRoster(const std::vector<std::string>& groups, const std::vector<StudentAccount>& students);
// Replaces the file atomically (through a link, the file it leads to): a
// failed save says whether the old file is still whole (SaveFailure).
Status saveRoster(const std::filesystem::path& path, const std::vector<std::string>& groups,
                  const std::vector<StudentAccount>& students);

}  // namespace velmaro
