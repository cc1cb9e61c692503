// Checks of what an installation leaves on disk:
//   expect-carried PATH N       the file is, byte for byte, the data N that
//                               the started program carries
//   expect-executable PATH      the file is a regular file its owner may run
//   expect-config PATH PASSWORD FIXTURE
//                               config.cfg: line 1 is a verifier that
//                               accepts PASSWORD by the administrator
//                               password check, every other line equals the
//                               fixture's (whose line 1 is not read), the
//                               home folder written as "~", and every line
//                               ends with CR LF
#include "common/config.h"
#include "common/cp1251.h"
#include "common/textfile.h"
#include "tools/scenario/player.h"
#include "tools/scenario/programs.h"

namespace scenario {

namespace fs = std::filesystem;

void Player::expectCarried(const Words& w) {
  const std::string_view carried = carriedData(programName_, std::atoi(w[2].c_str()));
  if (carried.empty()) fail(programName_ + " carries nothing numbered " + w[2]);
  auto file = velmaro::readFileBytes(resolve(w[1]));
  if (!file) fail("expected file " + w[1] + ", but it cannot be read");
  if (file.value != carried)
    fail("file " + w[1] + " (" + std::to_string(file.value.size()) + " bytes) is not the carried data " +
         w[2] + " (" + std::to_string(carried.size()) + " bytes)");
}

void Player::expectExecutable(const Words& w) {
  std::error_code ec;
  const auto st = fs::symlink_status(resolve(w[1]), ec);
  if (!fs::is_regular_file(st)) fail("expected an executable file " + w[1] + ", but there is no such file");
  if ((st.permissions() & fs::perms::owner_exec) == fs::perms::none) fail(w[1] + " is not executable");
}

void Player::expectConfig(const Words& w) {
  auto actual = velmaro::readLines(resolve(w[1]));
  if (!actual) fail("expected file " + w[1] + ", but it cannot be read");
  auto expected = velmaro::readLines(resolve(w[3]));
  if (!expected) fail("no fixture " + w[3]);
  auto& a = actual.value;
  // A verifier, never the password itself, and accepted by the check.
  if (a.empty() || !velmaro::isVerifier(a[0]))
    fail("line 1 of " + w[1] + " is not a verifier" +
         (a.empty() ? "" : ": \"" + velmaro::toUtf8(a[0]) + "\""));
  if (!velmaro::checkPassword(velmaro::toCp1251(w[2]), a[0]))
    fail("line 1 of " + w[1] + " does not accept the password " + w[2]);
  // Every line ends with CR LF, the last included.
  if (auto bytes = velmaro::readFileBytes(resolve(w[1])); !bytes || bytes.value != velmaro::joinLines(a))
    fail(w[1] + " does not end every line with CR LF");
  if (a.size() != expected.value.size())
    fail(w[1] + " has " + std::to_string(a.size()) + " lines, the fixture " +
         std::to_string(expected.value.size()));
  for (std::size_t i = 1; i < a.size(); ++i) {
    const std::string got = shorten(velmaro::toUtf8(a[i]));
    const std::string want = velmaro::toUtf8(expected.value[i]);
    if (got != want)
      fail("line " + std::to_string(i + 1) + " of " + w[1] + " is \"" + got + "\", expected \"" + want +
           "\"");
  }
}

}  // namespace scenario
