#include "trainer/settings.h"

#include "common/cp1251.h"

namespace trainer {

using namespace velmaro::literals;

velmaro::Status readSettings(const std::filesystem::path& folder, velmaro::Config& config) {
  const velmaro::Result<velmaro::ConfigFile> load = velmaro::readConfig(folder / "config.cfg");
  if (load.status.is(velmaro::ConfigFailure::Missing))
    return velmaro::Status::failure(
        "Ошибка!   Не найден файл настроек config.cfg   Работа программы не возможна . "_w);
  if (load.status.is(velmaro::ConfigFailure::BadText)) return load.status;
  // Lines read before a bad switch line are in memory, as they would be
  // after reading the file line by line; a bad one is the failure.
  config = load.value.config;
  config.parol = velmaro::ensureVerifier(load.value.config.parol);
  return load.status;
}

void saveSettings(const std::filesystem::path& folder, const velmaro::Config& config) {
  // The values stay in memory for the run whether or not they were written.
  (void)velmaro::writeConfig(folder / "config.cfg", config);
}

}  // namespace trainer
