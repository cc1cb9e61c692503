#pragma once
// The journal window "Журнал оценок за тестирование": one row per result
// report of the report folder, with the menu of sorting, error analysis,
// export and the administrator's commands.
#include <filesystem>
#include <functional>
#include <vector>

#include "common/status.h"
#include "gradebook/state.h"
#include "ui/ui.h"

namespace gradebook {

class Collection;

class JournalWindow : public ui::Form {
 public:
  explicit JournalWindow(State& state);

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

  // Events, connected by the program.
  // A new error analysis was made (it is also in the state).
  std::function<void(const std::vector<ErrorTally>& tallies)> onAnalysis;
  // "Анализ ошибок" wants the analysis shown.
  std::function<void()> onShowAnalysis;
  // "Статистика по вопросам" wants the statistics window.
  std::function<void()> onStatistics;
  // "Настройки" asks for the administrator's password.
  std::function<void()> onPasswordAsked;

  // Start-up, run by the program once every window is built and connected:
  // config.cfg, then the collection of the report folder.
  void FormCreate();
  // Replaces the journal with the reports of `folder` and refills the grid.
  // A report that cannot be read ends the collection with its reason: the
  // rows before it are shown, the rows after it stay empty.
  velmaro::Status Collect(const std::filesystem::path& folder);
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
  velmaro::Status runAnalysis();
  velmaro::Status openSelectedReport();
  // The bytes of the record's report, read through the report folder.
  velmaro::Result<std::string> readReport(const ReportRecord& record);

  State& state_;
  // Records whose rows are filled: a collection that stops at a report it
  // cannot read leaves the rows after it empty.
  std::size_t shown_ = 0;
  // The collection whose rows the grid shows while it runs; the journal's
  // own rows otherwise.
  const Collection* showingRows_ = nullptr;
  // The folder dialog of "Просмотреть журнал (Путь)" is showing its start
  // folder, which is no choice of the user's.
  bool folderDialogStarting_ = false;
};

}  // namespace gradebook
