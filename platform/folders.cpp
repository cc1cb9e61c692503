/*
 * Works out per-user folders from environment variables and checks paths for Windows-1251. The
 * folder functions build on home(), directly or as a fallback, and read the environment again at
 * each call, so nothing is cached here. They only compute paths: no folder is created or tested
 * for existence. The desktop alone also needs a lookup in a configuration file.
 */
#include "platform/folders.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "common/cp1251.h"

namespace platform {
namespace fs = std::filesystem;

namespace {

fs::path home() {
  const char* h = std::getenv("HOME");
  // An empty HOME counts as unset, since it would turn the paths built on it into relative ones.
  return h && *h ? fs::path(h) : fs::path("/tmp");
}

// XDG_DESKTOP_DIR from user-dirs.dirs, "$HOME/Desktop" when it is not set.
fs::path userDir(const std::string& key, const fs::path& fallback) {
  const char* cfg = std::getenv("XDG_CONFIG_HOME");
  fs::path file = (cfg && *cfg ? fs::path(cfg) : home() / ".config") / "user-dirs.dirs";
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) {
    if (line.rfind(key + "=", 0) != 0) continue;
    std::string v = line.substr(key.size() + 1);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    // Skips the slash after $HOME, because joining a path that starts with one would drop the home
    // folder: "$HOME/Work" gives "Work" from index 6, a bare "$HOME" gives the home folder.
    if (v.rfind("$HOME", 0) == 0) return home() / v.substr(v.size() > 5 && v[5] == '/' ? 6 : 5);
    // A relative value is passed over and the search goes on.
    if (!v.empty() && v[0] == '/') return v;
  }
  return fallback;
}

}  // namespace

fs::path homeFolder() { return home(); }

fs::path dataFolder() { return home() / "velmaro"; }

fs::path desktopFolder() { return userDir("XDG_DESKTOP_DIR", home() / "Desktop"); }

fs::path dataHomeFolder() {
  // A relative value is to be ignored, as the base directory rules say.
  const char* data = std::getenv("XDG_DATA_HOME");
  return data && *data == '/' ? fs::path(data) : home() / ".local/share";
}

fs::path configHomeFolder() {
  const char* config = std::getenv("XDG_CONFIG_HOME");
  return config && *config == '/' ? fs::path(config) : home() / ".config";
}

fs::path cacheFolder() {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  return (cache && *cache == '/' ? fs::path(cache) : home() / ".cache") / "velmaro";
}

fs::path applicationsFolder() { return dataHomeFolder() / "applications"; }

velmaro::Status pathFor1251(const fs::path& path) {
  using namespace velmaro::literals;
  const std::string whole = path.native();
  const std::optional<velmaro::MissingCharacter> missing = velmaro::firstWithout1251(whole);
  if (!missing) return {};
  // The name between the separators around the character.
  const std::size_t slash = whole.rfind('/', missing->offset);
  const std::size_t from = slash == std::string::npos ? 0 : slash + 1;
  // With the character at offset 5 and slashes at 0, 3 and 9, the name is bytes 4 to 8. In the
  // last component find returns npos, which the minimum turns into the path's end.
  const std::size_t to = std::min(whole.find('/', missing->offset), whole.size());
  char code[16];
  std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(missing->character));
  return velmaro::Status::failure(
      "Путь "_w + velmaro::toCp1251(whole) + " не подходит: в имени \""_w +
      velmaro::toCp1251(whole.substr(from, to - from)) + "\" есть знак "_w + code +
      ", которого нет в кодировке Windows-1251, и программы записали бы вместо него \"?\". Выберите другое "
      "место "
      "или переименуйте папку или файл так, чтобы в имени были только русские и латинские буквы, цифры и "
      "обычные знаки."_w);
}

}  // namespace platform
