// velmaro-qt-bench MODE ...
// One measured run of a program in a real Qt window (off screen, or on the
// X display of DISPLAY), or of the same work on the headless backend. Each
// run prints "name value" lines; bench/run-qt.py runs the modes in pairs and
// prints every figure beside its floor.
//
//   bare                   a bare Qt window of the journal's size: start to
//                          its first drawing (the floor of the start-ups)
//   trainer DIR            the trainer started in the program folder DIR:
//                          start to the first drawing of its main window
//   journal FOLDER         the grade journal over the report folder FOLDER:
//                          the start-up collection, start to first drawing,
//                          the peak memory then, the sorts of the sequence
//                          below (each until the grid has been drawn again),
//                          a collection with the window open, peak memory
//   headless FOLDER [TSV]  the same start-up and sorts on the headless
//                          backend; TSV receives the journal's rows after the
//                          last sort (to check them against sort(1))
//   rows FOLDER TSV        the journal's rows in listing order, tab-separated
//                          (student, test, score, grade, date/time)
//
// Start times count from VELMARO_BENCH_T0 (CLOCK_MONOTONIC nanoseconds, set
// by the caller just before it starts the process), else from main().
#include <unistd.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "bench/stop.h"
#include "common/textfile.h"
#include "common/usererror.h"
#include "gradebook/collect.h"
#include "gradebook/program.h"
#include "trainer/program.h"
#include "trainer/windowcolor.h"
#include "ui/headless/headless_backend.h"
#include "ui/qt/qt_backend.h"
#include "ui/qt/run.h"

namespace fs = std::filesystem;

namespace {

// The sort commands in the order every mode runs them: each sort starts from
// the order the previous one left, as a teacher's clicks would.
const char* const kSortItems[] = {"N7", "N8", "N9", "N10", "N7", "N10", "N9", "N8", "N7"};

double nowMs() {
  timespec t{};
  clock_gettime(CLOCK_MONOTONIC, &t);
  return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double startMs = 0;

double sinceStart() { return nowMs() - startMs; }

// The peak resident memory of this process image. Not getrusage's maxrss:
// that keeps the peak of the process that started us when it spawned us
// (posix_spawn, vfork), so a caller holding much memory would be counted.
long peakKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

void print(const char* name, double value) { std::printf("%s %.3f\n", name, value); }

[[noreturn]] void finish() {
  std::fflush(stdout);
  // No tear-down: its cost is no part of what is measured.
  _exit(0);
}

// Counts the paint events of windows and of one watched widget.
class PaintWatch : public QObject {
 public:
  std::function<void(QWidget*)> onFirstWindowPaint;
  QWidget* watched = nullptr;
  int watchedPaints = 0;

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Paint || !o->isWidgetType()) return false;
    auto* w = static_cast<QWidget*>(o);
    if (w == watched) ++watchedPaints;
    if (w->isWindow() && onFirstWindowPaint) {
      // After this event the rest of the window is drawn in the same pass;
      // the zero timer runs once that pass is over.
      auto call = std::move(onFirstWindowPaint);
      onFirstWindowPaint = nullptr;
      QTimer::singleShot(0, [call, w] { call(w); });
    }
    return false;
  }
};

PaintWatch& paintWatch() {
  static PaintWatch* watch = [] {
    auto* w = new PaintWatch;
    qApp->installEventFilter(w);
    return w;
  }();
  return *watch;
}

std::unique_ptr<QApplication> makeApplication(int& argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  return std::make_unique<QApplication>(argc, argv);
}

int bare(int argc, char** argv) {
  auto app = makeApplication(argc, argv);
  QWidget window;
  window.resize(773, 535);
  paintWatch().onFirstWindowPaint = [](QWidget*) {
    print("first_draw_ms", sinceStart());
    print("peak_kb", peakKb());
    finish();
  };
  window.show();
  return app->exec();
}

// The program the Qt main creates, kept where the measurements can reach it.
ui::Program* program = nullptr;
std::unique_ptr<ui::Program> makeTrainer() {
  auto p = trainer::createProgram();
  program = p.get();
  return p;
}
double collectMs = 0;
std::unique_ptr<ui::Program> makeJournal() {
  const double t0 = nowMs();
  auto p = gradebook::createProgram();
  collectMs = nowMs() - t0;
  program = p.get();
  return p;
}

// The program is made once the Qt application is there: the paint watch
// goes on then.
std::unique_ptr<ui::Program> makeWatchedTrainer() {
  paintWatch().onFirstWindowPaint = [](QWidget*) {
    print("first_draw_ms", sinceStart());
    print("peak_kb", peakKb());
    finish();
  };
  return makeTrainer();
}

int trainerMode(int argc, char** argv, const fs::path& dir) {
  fs::current_path(dir);
  if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // Started as the trainer's own main starts it: the Qt application, its
  // look and the window icon are part of its start.
  return ui::qt::runProgram(argc, argv, &makeWatchedTrainer, {"velmaro-trainer", "V", trainer::kWindowColor});
}

// The rows as sort(1) sees them: one line a record, fields tab-separated.
void writeRows(const std::vector<gradebook::ReportRecord>& journal, const fs::path& tsv) {
  std::ofstream out(tsv, std::ios::binary);
  for (const auto& r : journal)
    out << r.student() << '\t' << r.test() << '\t' << r.score() << '\t' << r.grade() << '\t' << r.dateTime()
        << '\n';
}

ui::MenuItem& menuItem(gradebook::JournalWindow& form, const std::string& name) {
  for (ui::MenuItem* item : {&form.N7, &form.N8, &form.N9, &form.N10})
    if (item->name() == name) return *item;
  std::fprintf(stderr, "no menu item %s\n", name.c_str());
  std::exit(2);
}

// The user's click on a sort command.
void clickSort(gradebook::JournalWindow& form, const std::string& name) {
  std::string why;
  if (!menuItem(form, name).userClick(why)) {
    std::fprintf(stderr, "%s\n", why.c_str());
    std::exit(2);
  }
}

// Runs the event loop until the watched widget has been drawn again.
bool waitForPaint(int paintsBefore, double timeoutMs = 60000) {
  const double until = nowMs() + timeoutMs;
  while (paintWatch().watchedPaints == paintsBefore) {
    if (nowMs() > until) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 50);
  }
  return true;
}

// The journal's config.cfg in `dir`, with `folder` as its report folder.
void writeConfig(const fs::path& dir, const fs::path& folder) {
  bench::stopOnFailure(
      velmaro::writeLines(dir / "config.cfg", {"", velmaro::pathTo1251(folder), "", "1", "0", "0"}));
}

int journalMode(int argc, char** argv, const fs::path& folder) {
  fs::path dir = fs::temp_directory_path() / ("velmaro-qt-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  writeConfig(dir, folder);
  fs::current_path(dir);
  auto app = makeApplication(argc, argv);
  paintWatch().onFirstWindowPaint = [dir, folder](QWidget*) {
    print("first_draw_ms", sinceStart());
    print("startup_collect_ms", collectMs);
    print("peak_first_draw_kb", peakKb());
    auto& form = static_cast<gradebook::Program*>(program)->journal;
    auto* backend = dynamic_cast<ui::qt::QtBackend*>(&ui::Application::instance().backend());
    auto* view = backend ? dynamic_cast<QAbstractItemView*>(backend->widget(form.StringGrid1)) : nullptr;
    if (!view) {
      std::fprintf(stderr, "the journal's grid has no view\n");
      std::exit(2);
    }
    paintWatch().watched = view->viewport();
    print("rows", form.StringGrid1.rowCount() - 1);
    for (const char* item : kSortItems) {
      const int paints = paintWatch().watchedPaints;
      const double t0 = nowMs();
      clickSort(form, item);
      if (!waitForPaint(paints)) std::fprintf(stderr, "the grid was not drawn after %s\n", item);
      print("sort_ms", nowMs() - t0);
    }
    print("peak_after_sorts_kb", peakKb());
    // What "Просмотреть журнал (Путь)" does once the folder is chosen: the
    // same folder collected again with the window open.
    const int paints = paintWatch().watchedPaints;
    const double t0 = nowMs();
    ui::Application::instance().dispatch([&] { form.Collect(folder); });
    if (!waitForPaint(paints)) std::fprintf(stderr, "the grid was not drawn after the collection\n");
    print("window_collect_ms", nowMs() - t0);
    print("rows", form.StringGrid1.rowCount() - 1);
    fs::remove_all(dir);
    print("peak_kb", peakKb());
    finish();
  };
  return ui::qt::runProgram(argc, argv, &makeJournal);
}

// Start-up and the same sorts on the headless backend: the journal's own
// work, with nothing drawn.
int headlessMode(const fs::path& folder, const char* tsv) {
  fs::path dir = fs::temp_directory_path() / ("velmaro-qt-bench-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  writeConfig(dir, folder);
  fs::current_path(dir);
  ui::HeadlessBackend backend;
  ui::Application::instance().setBackend(&backend);
  auto owner = makeJournal();
  print("startup_collect_ms", collectMs);
  auto& p = *static_cast<gradebook::Program*>(program);
  // Shown as the program's start shows it, so that its menu takes clicks.
  p.journal.showForm();
  if (!backend.messages().empty()) std::fprintf(stderr, "message: %s\n", backend.messages().front().c_str());
  print("rows", p.journal.StringGrid1.rowCount() - 1);
  for (const char* item : kSortItems) {
    const double t0 = nowMs();
    clickSort(p.journal, item);
    print("sort_ms", nowMs() - t0);
  }
  if (tsv) writeRows(p.state.journal, tsv);
  fs::remove_all(dir);
  print("peak_kb", peakKb());
  finish();
}

int rowsMode(const fs::path& folder, const char* tsv) {
  gradebook::ReportFolder reports(folder);
  auto journal = reports.list();
  for (auto& r : journal) bench::stopOnFailure(gradebook::parseReportFile(reports, r));
  writeRows(journal, tsv);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  startMs = nowMs();
  if (const char* t0 = std::getenv("VELMARO_BENCH_T0")) startMs = std::strtod(t0, nullptr) / 1e6;
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "bare") return bare(argc, argv);
  if (mode == "trainer" && argc == 3) return trainerMode(argc, argv, fs::absolute(argv[2]));
  if (mode == "journal" && argc == 3) return journalMode(argc, argv, fs::absolute(argv[2]));
  if (mode == "headless" && (argc == 3 || argc == 4))
    return headlessMode(fs::absolute(argv[2]), argc == 4 ? argv[3] : nullptr);
  if (mode == "rows" && argc == 4) return rowsMode(fs::absolute(argv[2]), argv[3]);
  std::fprintf(stderr,
               "usage: velmaro-qt-bench bare | trainer DIR | journal FOLDER | headless FOLDER [TSV] | rows "
               "FOLDER TSV\n");
  return 2;
}
