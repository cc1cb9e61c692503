// gradebook-bench MODE FOLDER
// Times one run of the grade journal's work over a folder of reports and
// prints: mode, reports, result size, wall milliseconds, peak memory (KB).
//   floor     the read floor, a program of its own that does the least any
//             reader must: every "*.txt" name of one listing opened beside
//             the folder, read whole into one buffer, closed; no checks,
//             nothing kept (result: total bytes)
//   read      the journal's listing and its reading of every file,
//             nothing parsed (result: total bytes)
//   collect   the listing and the parsing of every report into the journal
//   window    the whole start-up of the journal window on the headless
//             backend: config.cfg, collection, grid filled
//   analyse   the error analysis over the listed reports
//   journal-analysis, journal-statistics
//             the error analysis or the item statistics of a journal
//             already collected (listed and parsed before the clock
//             starts), as the menu runs them (result: tallies or tests)
#include <dirent.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/stop.h"
#include "common/textfile.h"
#include "gradebook/analysis.h"
#include "gradebook/collect.h"
#include "gradebook/collection.h"
#include "gradebook/program.h"
#include "gradebook/statistics.h"
#include "ui/headless/headless_backend.h"

namespace fs = std::filesystem;

namespace {

long peakKb() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return u.ru_maxrss;
}

// The read floor: the fewest calls that read every report of the folder.
std::size_t readFloor(const fs::path& folder, std::size_t& files) {
  const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* listing = dir < 0 ? nullptr : ::fdopendir(::dup(dir));
  if (!listing) {
    std::perror(folder.c_str());
    std::exit(2);
  }
  static char buffer[1 << 16];
  std::size_t total = 0;
  while (const dirent* entry = ::readdir(listing)) {
    const std::string_view name = entry->d_name;
    if (name.size() < 4 || name.substr(name.size() - 4) != ".txt") continue;
    const int fd = ::openat(dir, entry->d_name, O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;
    for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) > 0;) total += static_cast<std::size_t>(n);
    ::close(fd);
    ++files;
  }
  ::closedir(listing);
  ::close(dir);
  return total;
}

std::size_t window(const fs::path& folder) {
  fs::path program = fs::temp_directory_path() / ("gradebook-bench-" + std::to_string(::getpid()));
  fs::create_directories(program);
  bench::stopOnFailure(velmaro::writeLines(
      program / "config.cfg", {"", velmaro::pathTo1251(fs::absolute(folder)), "", "1", "0", "0"}));
  fs::current_path(program);
  ui::HeadlessBackend backend;
  ui::Application::instance().setBackend(&backend);
  std::size_t rows = 0;
  {
    auto p = gradebook::createProgram();
    rows = static_cast<std::size_t>(static_cast<gradebook::Program&>(*p).journal.StringGrid1.rowCount() - 1);
    if (!backend.messages().empty())
      std::fprintf(stderr, "message: %s\n", backend.messages().front().c_str());
  }
  ui::Application::instance().reset();
  fs::remove_all(program);
  return rows;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr,
                 "usage: gradebook-bench "
                 "floor|read|collect|window|analyse|journal-analysis|journal-statistics FOLDER\n");
    return 2;
  }
  std::string mode = argv[1];
  fs::path folder = fs::absolute(argv[2]);
  auto start = std::chrono::steady_clock::now();
  std::size_t reports = 0, result = 0;
  if (mode == "floor") {
    result = readFloor(folder, reports);
  } else if (mode == "read") {
    gradebook::ReportFolder files(folder);
    gradebook::ReportNames names;
    if (!files.listNames([&names](std::string_view name) { names.add(name); })) return 2;
    velmaro::FileBytes buffer;
    names.forEach([&](std::string_view name) {
      files.readName(name, buffer);
      result += buffer.bytes.size();
      return true;
    });
    reports = names.size();
  } else if (mode == "collect") {
    gradebook::ReportFolder files(folder);
    gradebook::Collection collection(files);
    collection.run();
    bench::stopOnFailure(collection.status());
    reports = result = collection.takeRows().size();
  } else if (mode == "window") {
    reports = result = window(folder);
  } else if (mode == "analyse") {
    gradebook::ReportFolder files(folder);
    auto journal = files.list();
    reports = journal.size();
    const auto tallies = gradebook::analyseErrors(files, journal);
    bench::stopOnFailure(tallies.status);
    result = tallies.value.size();
  } else if (mode == "journal-analysis" || mode == "journal-statistics") {
    gradebook::ReportFolder files(folder);
    auto journal = files.list();
    for (auto& r : journal) bench::stopOnFailure(gradebook::parseReportFile(files, r));
    reports = journal.size();
    start = std::chrono::steady_clock::now();
    if (mode == "journal-analysis") {
      const auto tallies = gradebook::analyseErrors(files, journal);
      bench::stopOnFailure(tallies.status);
      result = tallies.value.size();
    } else {
      const auto tests = gradebook::gatherStatistics(files, journal);
      bench::stopOnFailure(tests.status);
      result = tests.value.size();
    }
  } else {
    std::fprintf(stderr, "unknown mode %s\n", mode.c_str());
    return 2;
  }
  double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  std::printf("%s %zu %zu %.1f %ld\n", mode.c_str(), reports, result, ms, peakKb());
  return 0;
}
