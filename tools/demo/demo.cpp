// velmaro-demo DEMO_DIR
// Lays out a program folder in which the trainer can be tried at once:
//   config.cfg   the installer's defaults, the report folder inside DEMO_DIR
//   uchzap.adm   the general group and the group 7А with three students
//   тесты/       the sample test library
//   Отчеты/      the report folder
// Running it again refreshes the test library and keeps everything else:
// settings and roster changed while trying the trainer, and every report.
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "common/config.h"
#include "common/cp1251.h"
#include "common/roster.h"
#include "common/textfile.h"

namespace fs = std::filesystem;
using namespace velmaro::literals;

namespace {

// The demo folder's administrator password: a build setting
// (VELMARO_DEFAULT_ADMIN_PASSWORD) that no installation carries.
constexpr const char* kDefaultPassword = VELMARO_DEFAULT_ADMIN_PASSWORD;

struct DemoStudent {
  const char* name;
  const char* password;
};
const DemoStudent kStudents[] = {
    {"Иванов Иван", "48213907"},
    {"Петрова Анна", "73019542"},
    {"Сидоров Петр", "20586431"},
};

bool fail(const std::string& what) {
  std::fprintf(stderr, "velmaro-demo: %s\n", what.c_str());
  return false;
}

bool layOut(const fs::path& demo) {
  std::error_code ec;
  fs::create_directories(demo, ec);
  if (ec) return fail("cannot make " + demo.string() + ": " + ec.message());

  const fs::path library = fs::path(VELMARO_ASSETS) / "тесты";
  fs::copy(library, demo / "тесты", fs::copy_options::recursive | fs::copy_options::overwrite_existing, ec);
  if (ec) return fail("cannot copy the test library: " + ec.message());

  const fs::path reports = demo / "Отчеты";
  fs::create_directories(reports, ec);
  if (ec) return fail("cannot make " + reports.string() + ": " + ec.message());

  if (!fs::exists(demo / "config.cfg")) {
    velmaro::Config config;
    config.parol = velmaro::makeVerifier(kDefaultPassword);
    config.putotch = velmaro::pathTo1251(reports);
    config.putstbas = velmaro::pathTo1251(demo / "тесты" / "Интернет" / "N1 Тест по теме Интернет.dat");
    config.podskaska = 1;
    config.parolpritest = 0;
    config.obshgrotkl = 0;
    if (auto s = velmaro::writeConfig(demo / "config.cfg", config); !s)
      return fail(velmaro::toUtf8(s.error()));
  }

  if (!fs::exists(demo / "uchzap.adm")) {
    const std::string group = "7А"_w;
    std::vector<velmaro::StudentAccount> students;
    for (const auto& s : kStudents) students.push_back({velmaro::toCp1251(s.name), group, s.password});
    if (auto s = velmaro::saveRoster(demo / "uchzap.adm", {"Общая Группа"_w, group}, students); !s)
      return fail(velmaro::toUtf8(s.error()));
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: velmaro-demo DEMO_DIR\n");
    return 2;
  }
  const fs::path demo = fs::absolute(argv[1]);
  if (!layOut(demo)) return 1;
  std::printf("Demo program folder: %s\n", demo.c_str());
  std::printf("Administrator password (settings window): %s\n", kDefaultPassword);
  std::printf("Students of group 7А (their passwords are asked only when the settings say so):\n");
  for (const auto& s : kStudents) std::printf("  %s  %s\n", s.name, s.password);
  return 0;
}
