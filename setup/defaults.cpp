/*
 * Works out the starting folders as Windows-1251 text and bundles them with the user's choices
 * into the settings InstallPayload takes.
 */
#include "setup/defaults.h"

#include <filesystem>
#include <system_error>

#include "common/textfile.h"
#include "platform/folders.h"

namespace setup {

std::string defaultTargetFolder() { return velmaro::pathTo1251(platform::homeFolder() / "Velm3"); }

std::string defaultReportFolder() { return velmaro::pathTo1251(platform::homeFolder() / "Otchet"); }

std::string distributionFolder() {
  namespace fs = std::filesystem;
  std::error_code ec;
  const fs::path start = fs::current_path(ec);
  if (fs::exists(start / "Readme.doc", ec)) return velmaro::pathTo1251(start);
  const fs::path own = fs::read_symlink("/proc/self/exe", ec).parent_path();
  // A failed link read leaves ec set, which skips this test and the next one.
  if (!ec && fs::exists(own / "Readme.doc", ec)) return velmaro::pathTo1251(own);
  // The package keeps the data apart from the programs, in /usr/share/velmaro.
  const fs::path data = (own / "../../share/velmaro").lexically_normal();
  // An installer in /usr/lib/velmaro gives /usr/share/velmaro here.
  if (!ec && fs::exists(data / "Readme.doc", ec)) return velmaro::pathTo1251(data);
  // Nothing found: CopyFileKeepDate later reports the missing Readme.doc.
  return velmaro::pathTo1251(start);
}

InstallSettings installSettings(const std::string& source, const std::string& target,
                                const std::string& password) {
  // testFile stays empty, so WriteDefaultConfig picks the sample test under the target; launchers
  // stays true.
  InstallSettings s;
  s.sourceFolder = source;
  s.targetFolder = target;
  s.reportFolder = defaultReportFolder();
  s.adminPassword = password;
  return s;
}

}  // namespace setup
