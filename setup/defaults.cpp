#include "setup/defaults.h"

#include "common/textfile.h"
#include "platform/folders.h"

namespace setup {

std::string defaultTargetFolder() { return velmaro::pathTo1251(platform::homeFolder() / "Velm3"); }

std::string defaultReportFolder() { return velmaro::pathTo1251(platform::homeFolder() / "Otchet"); }

InstallSettings installSettings(const std::string& source, const std::string& target,
                                const std::string& password) {
  InstallSettings s;
  s.sourceFolder = source;
  s.targetFolder = target;
  s.reportFolder = defaultReportFolder();
  s.adminPassword = password;
  return s;
}

}  // namespace setup
