#include "trainer/settings.h"

#include "common/cp1251.h"

namespace trainer {

using namespace velmaro::literals;

velmaro::Status readSettings(const std::filesystem::path& folder, velmaro::Config& config) {
  velmaro::ConfigLoad load = velmaro::readConfig(folder / "config.cfg");
  if (load.outcome == velmaro::ConfigOutcome::Missing)
    return velmaro::Status::failure(
        "Ошибка!   Не найден файл настроек config.cfg   Работа программы не возможна . "_w);
  if (load.outcome == velmaro::ConfigOutcome::BadText) return velmaro::Status::failure(load.error);
  // Lines read before a bad switch line are in memory, as they would be
  // after reading the file line by line.
  config = load.config;
  config.parol = velmaro::ensureVerifier(load.config.parol);
  if (load.outcome == velmaro::ConfigOutcome::BadNumber) return velmaro::Status::failure(load.error);
  return {};
}

void saveSettings(const std::filesystem::path& folder, const velmaro::Config& config) {
  // The values stay in memory for the run whether or not they were written.
  (void)velmaro::writeConfig(folder / "config.cfg", config);
}

}  // namespace trainer
