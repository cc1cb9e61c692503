#pragma once
// The journal window "Журнал оценок за тестирование": one row per result
// report of the report folder, with the menu of sorting, error analysis,
// export and the administrator's commands.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <unordered_set>
#include <vector>

#include "common/status.h"
#include "gradebook/folderwatch.h"
#include "gradebook/state.h"
#include "ui/ui.h"

namespace gradebook {

class Collection;

class JournalWindow : public ui::Form {
 public:
  explicit JournalWindow(State& state);
  ~JournalWindow() override;

  ui::MainMenu MainMenu1{this, "MainMenu1"};
  ui::MenuItem N2{&MainMenu1, "N2"};
  ui::MenuItem N3{&N2, "N3"};
  ui::MenuItem N4{&N2, "N4"};
  ui::MenuItem N5{&N2, "N5"};
  ui::MenuItem Excel1{&N2, "Excel1"};
  ui::MenuItem Excel2{&N2, "Excel2"};
  ui::MenuItem N11{&N2, "N11"};
  ui::MenuItem N6{&N2, "N6"};
  ui::MenuItem N12{&N2, "N12"};
  ui::MenuItem N14{&N2, "N14"};  // "Статистика по вопросам"
  // "Следить за папкой отчетов": a switch, off at start.
  ui::MenuItem N15{&N2, "N15"};
  ui::MenuItem N13{&N2, "N13"};
  ui::MenuItem N7{&N2, "N7"};
  ui::MenuItem N8{&N2, "N8"};
  ui::MenuItem N9{&N2, "N9"};
  ui::MenuItem N10{&N2, "N10"};
  ui::MenuItem N1{&MainMenu1, "N1"};
  ui::StringGrid StringGrid1{this, "StringGrid1", 6, 1000};
  ui::OpenDialog OpenDialog1{this, "OpenDialog1"};
  ui::SaveDialog SaveDialog1{this, "SaveDialog1"};
  // Picks a journal file saved by "Сохранить журналоценок" to open again.
  ui::OpenDialog OpenDialog2{this, "OpenDialog2"};
  // The progress of a collection that takes longer than half a second, at
  // the foot of the window, over the grid: how many reports are read of
  // those found, and the command that stops it.
  ui::Panel ProgressPanel{this, "Panel1"};
  ui::Label ProgressLabel{&ProgressPanel, "Label1"};
  ui::Gauge ProgressGauge{&ProgressPanel, "Gauge1"};
  ui::Button CancelButton{&ProgressPanel, "Button1"};
  // Looks at a collection running on its own thread.
  ui::Timer CollectTimer{this, "Timer1", 100, false};
  // Looks at the report folder once a second while the journal follows it.
  ui::Timer LiveTimer{this, "Timer2", 1000, false};

  // Events, connected by the program.
  // A new error analysis was made (it is also in the state).
  std::function<void(const std::vector<ErrorTally>& tallies)> onAnalysis;
  // "Анализ ошибок" wants the analysis shown.
  std::function<void()> onShowAnalysis;
  // "Статистика по вопросам" wants the statistics window.
  std::function<void()> onStatistics;
  // "Настройки" asks for the administrator's password.
  std::function<void()> onPasswordAsked;
  // Rows came or went while the journal follows the report folder.
  std::function<void()> onRowsChanged;

  // Collections run on a thread of their own (the window stays alive and
  // shows their progress) rather than in the handler that starts them. Set
  // by the desktop program before its start-up; the headless backend's
  // programs collect in the handler, so a script sees every row at once.
  void collectInBackground(bool yes) { background_ = yes; }
  bool collecting() const { return collection_ != nullptr; }

  // Start-up, run by the program once every window is built and connected:
  // config.cfg, then the collection of the report folder, and the header
  // once the collection is over.
  void FormCreate();
  // Replaces the journal with the reports of `folder` and refills the grid.
  // A report that cannot be read ends the collection with its reason (in
  // the error box): the rows before it are shown, the rows after it stay
  // empty. In the background the collection goes on after this returns.
  void Collect(const std::filesystem::path& folder);
  void CollectTimerTimer();
  // "Отменить": the rows read so far become the journal, marked as partial.
  void CancelButtonClick();
  // "Следить за папкой отчетов" on or off: while on, reports saved into the
  // report folder join the journal within a second or two, in the order of
  // the last sort, and reports removed from it leave it. A journal reopened
  // from a file or cut short by "Отменить" is not followed.
  void N15Click();
  void LiveTimerTimer();
  bool following() const { return live_; }
  // The error analysis made again and shown (for a window that shows it).
  void refreshAnalysis();
  void StringGrid1DblClick();
  void StringGrid1KeyPress(char& key);
  void N7Click();
  void N8Click();
  void N9Click();
  void N10Click();
  void N12Click();
  void Excel1Click();
  void Excel2Click();
  void N1Click();
  void N3Click();
  void N4Click();
  void N5Click();
  void N6Click();
  void OpenDialog1FolderChange();
  // The administrator's password passed: the locked commands open.
  void unlock();

 private:
  void sortBy(SortKey key);
  // Grid row i shows journal record i - 1 once it is shown; the first
  // `count` records are shown from now on.
  void showRecords(std::size_t count);
  ui::Text cellOf(int col, int row) const;
  void writeHeader();
  void startCollection(const std::filesystem::path& folder, bool startUp);
  void updateProgress();
  // Following starts (again) on the journal now shown, where it may.
  void beginFollowing();
  // The collection is over (done, stopped or failed): its rows become the
  // journal.
  void finishCollection();
  void stopCollection();
  velmaro::Status runAnalysis();
  velmaro::Status openSelectedReport();
  // The bytes of the record's report, read through the report folder.
  velmaro::Result<std::string> readReport(const ReportRecord& record);

  State& state_;
  // Records whose rows are filled: a collection that stops at a report it
  // cannot read leaves the rows after it empty.
  std::size_t shown_ = 0;
  // The collection under way, whose rows the grid shows while it runs; the
  // journal's own rows otherwise.
  std::unique_ptr<Collection> collection_;
  std::thread worker_;
  bool background_ = false;
  // The collection is the start-up's: the header follows it.
  bool startUp_ = false;
  int ticks_ = 0;  // of CollectTimer since the collection began
  // The journal is the rows read before "Отменить".
  bool partial_ = false;
  // The journal is in the order of state_.sortKey (a sort was made).
  bool sorted_ = false;
  bool live_ = false;
  FolderWatch watch_;
  std::unordered_set<std::string> knownNames_;  // entry names of the rows shown
  bool lookAgain_ = false;
  // The folder dialog of "Просмотреть журнал (Путь)" is showing its start
  // folder, which is no choice of the user's.
  bool folderDialogStarting_ = false;
};

}  // namespace gradebook
