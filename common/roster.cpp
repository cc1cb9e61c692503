/*
 * Reads and writes the groups and accounts as lines of text. Loading passes the bytes through the
 * conversion to Windows-1251 into parseRoster, and each stage fails with its own RosterFailure
 * kind. The count in the first line alone tells groups from accounts, so formatRoster takes it
 * from the list it is writing.
 */
#include "common/roster.h"

#include <limits>

#include "common/cp1251.h"
#include "common/textfile.h"
#include "common/textinput.h"

namespace velmaro {
namespace {

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// An empty word selects the text for an empty file; otherwise at most 40 bytes of the word are
// quoted, which keeps the message short when the file is one long run of bytes.
Result<Roster> malformed(std::string_view word) {
  return {{},
          Status::failure(
              RosterFailure::Malformed,
              word.empty() ? "Файл учетных записей поврежден: файл пуст"_w
                           : "Файл учетных записей поврежден: в начале файла вместо числа групп стоит \""_w +
                                 std::string(word.substr(0, 40)) + "\"")};
}

}  // namespace

Result<Roster> parseRoster(std::string_view bytes) {
  Result<Roster> load;
  std::size_t i = 0;
  while (i < bytes.size() && isBlank(bytes[i])) ++i;
  // A file with no count at all (0 bytes, as a save cut short by a crash
  // elsewhere leaves it) is damaged, never an empty roster: taking it for one
  // would make the loss permanent at the next save.
  if (i == bytes.size()) return malformed({});

  std::size_t wordEnd = i;
  while (wordEnd < bytes.size() && !isBlank(bytes[wordEnd])) ++wordEnd;
  std::string_view word = bytes.substr(i, wordEnd - i);
  std::size_t count = 0;
  for (char c : word) {
    if (c < '0' || c > '9') return malformed(word);
    // Stops before count * 10 + 9 could overflow; a wrapped count would put the border between
    // groups and accounts in the wrong place.
    if (count > (std::numeric_limits<std::size_t>::max() - 9) / 10) return malformed(word);
    count = count * 10 + static_cast<std::size_t>(c - '0');
  }

  // The rest of the count's line is skipped.
  std::size_t lf = bytes.find('\n', wordEnd);
  // With no line end after the count there are no further lines: a file holding just "3" loads as
  // an empty roster, not as a failure.
  std::vector<std::string> lines =
      lf == std::string_view::npos ? std::vector<std::string>{} : splitLines(bytes.substr(lf + 1));

  // A count of 5 with 3 lines present gives 3 groups and no accounts.
  std::size_t groupLines = std::min(count, lines.size());
  load.value.groups.assign(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(groupLines));
  for (std::size_t k = groupLines; k < lines.size(); k += 3) {
    auto field = [&](std::size_t j) { return j < lines.size() ? lines[j] : std::string(); };
    load.value.students.push_back({field(k), field(k + 1), field(k + 2)});
  }
  return load;
}

Result<Roster> loadRoster(const std::filesystem::path& path) {
  auto bytes = readSharedFileBytes(path);
  // Missing stands for any failed read, not just an absent file; the error text tells which.
  if (!bytes) return {{}, Status::failure(RosterFailure::Missing, bytes.status.error())};
  auto text = textTo1251(bytes.value, path);
  if (!text) return {{}, Status::failure(RosterFailure::BadText, text.status.error())};
  return parseRoster(text.value);
}

// No field may hold a line end: it would add a line and shift every record after it.
std::string formatRoster(const std::vector<std::string>& groups,
                         const std::vector<StudentAccount>& students) {
  std::vector<std::string> lines;
  lines.reserve(1 + groups.size() + 3 * students.size());
  lines.push_back(std::to_string(groups.size()));
  lines.insert(lines.end(), groups.begin(), groups.end());
  for (const auto& s : students) {
    lines.push_back(s.name);
    lines.push_back(s.group);
    lines.push_back(s.password);
  }
  return joinLines(lines);
}

Status saveRoster(const std::filesystem::path& path, const std::vector<std::string>& groups,
                  const std::vector<StudentAccount>& students) {
  return writeFileAtomic(path, formatRoster(groups, students), LinkRule::KeepLink);
}

}  // namespace velmaro
