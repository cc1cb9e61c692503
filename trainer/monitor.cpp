#include "trainer/monitor.h"

#include <filesystem>
#include <optional>

#include "common/cp1251.h"
#include "common/format.h"
#include "common/textfile.h"
#include "trainer/reportdeletion.h"
#include "trainer/state.h"
#include "trainer/testfile.h"

namespace trainer {

using namespace velmaro::literals;

namespace {
constexpr int kPumpInterval = 300;
}

MonitorWindow::MonitorWindow(State& state) : ui::Form("TForm10"), state_(state) {
  setCaption("Монитор (Управление тестом)"_w);
  setClientSize(674, 512);
  setFont({"MS Sans Serif", -11, ui::colors::black, false});

  Label1.setBounds(8, 8, 100, 13);
  Label1.setCaption("Название теста"_w);
  Edit1.setBounds(8, 24, 658, 21);
  Label1.setFocusControl(&Edit1);
  Edit1.setReadOnly(true);

  struct Threshold {
    ui::Label& label;
    ui::Edit& edit;
    int left;
    const char* caption;
  };
  for (const Threshold& t :
       {Threshold{Label2, Edit2, 8, "Оценка 3"}, Threshold{Label3, Edit3, 84, "Оценка 4"},
        Threshold{Label4, Edit4, 160, "Оценка 5"}}) {
    t.label.setBounds(t.left, 56, 60, 13);
    t.label.setCaption(velmaro::toCp1251(t.caption));
    t.edit.setBounds(t.left, 72, 60, 21);
    t.label.setFocusControl(&t.edit);
  }
  Label5.setBounds(244, 76, 100, 13);
  Label5.setCaption("Время выполнения "_w);
  Edit5.setBounds(346, 72, 50, 21);
  Label5.setFocusControl(&Edit5);
  Label7.setBounds(402, 76, 70, 13);
  Label7.setCaption("теста в мин"_w);
  Label6.setBounds(500, 76, 160, 13);
  Label6.setCaption("Колич  вопросов:"_w);

  Button1.setBounds(8, 106, 100, 25);
  Button1.setCaption("Выбрать"_w);
  Button1.setHint("Открыть файл теста"_w);
  Button2.setBounds(116, 106, 100, 25);
  Button2.setCaption("Изменить"_w);
  Button2.setHint("Записать в файл теста оценки и время"_w);
  Button2.setEnabled(false);

  CheckBox1.setBounds(8, 146, 260, 17);
  CheckBox1.setCaption("(Включить/Отключить подсказки в тесте)"_w);
  Button3.setBounds(272, 142, 50, 25);
  Button3.setCaption("Ok");
  Button3.setEnabled(false);
  CheckBox2.setBounds(400, 146, 120, 17);
  CheckBox2.setCaption("Удалить отчеты"_w);
  Button4.setBounds(524, 142, 50, 25);
  Button4.setCaption("Ok");
  Button4.setEnabled(false);

  Memo1.setBounds(8, 178, 658, 326);
  Memo1.setAccessibleName("Вопросы и ответы теста"_w);
  Memo1.setReadOnly(true);
  Memo1.setScrollBars(ui::ScrollBars::Vertical);

  for (ui::Button* b : {&Button1, &Button2, &Button3, &Button4}) b->setCursor(ui::Cursor::Hand);

  onActivate = [this] { FormActivate(); };
  CheckBox1.onClick = [this] { CheckBox1Click(); };
  Button3.onClick = [this] { Button3Click(); };
  Button1.onClick = [this] { Button1Click(); };
  Button2.onClick = [this] { Button2Click(); };
  CheckBox2.onClick = [this] { CheckBox2Click(); };
  Button4.onClick = [this] { Button4Click(); };
}

bool MonitorWindow::holdsChosenTest() const {
  return chosenLoaded_ && state_.test.revision == chosenRevision_;
}

void MonitorWindow::FormActivate() {
  CheckBox1.setChecked(state_.config.podskaska == 1);
  // A load since (a repeat, a student's choice) has replaced the test.
  Button2.setEnabled(holdsChosenTest());
}

// Ticking enables "Ok"; unticking does not, so the hints are switched off
// by unticking while "Ok" is still enabled from the tick.
void MonitorWindow::CheckBox1Click() {
  if (CheckBox1.checked()) Button3.setEnabled(true);
}

void MonitorWindow::Button3Click() {
  state_.config.podskaska = CheckBox1.checked() ? 1 : 0;
  ui::fire(onPumpRequest, PumpAction::SaveMonitorSettings, kPumpInterval);
  Button3.setEnabled(false);
}

// The chooser is not emptied first: a cancel gives back the path chosen
// before, which is then loaded again.
void MonitorWindow::Button1Click() {
  const std::string path = chooseFile ? chooseFile(false) : std::string();
  state_.monitorTestPath = path;
  // Until the pump has loaded it, the boxes show a test other than the one
  // "Изменить" would now write to.
  chosenLoaded_ = false;
  Button2.setEnabled(false);
  if (path.size() <= 3) return;
  ui::fire(onPumpRequest, PumpAction::LoadMonitorTest, kPumpInterval);
  Memo1.addLine("выбран тест: "_w + path);
}

void MonitorWindow::showTest(bool loaded) {
  const TestBase& test = state_.test;
  const std::string limit = velmaro::formatReal(test.vrzd);
  Edit1.setText(test.nametst);
  Edit2.setText(std::to_string(test.os3));
  Edit3.setText(std::to_string(test.os4));
  Edit4.setText(std::to_string(test.os5));
  Edit5.setText(limit);
  Label6.setCaption("Колич  вопросов: "_w + std::to_string(test.kolvopr));

  // The questions in file order, as the loader decoded them.
  std::vector<std::string> log = {state_.monitorTestPath,
                                  std::to_string(test.os3),
                                  std::to_string(test.os4),
                                  std::to_string(test.os5),
                                  limit,
                                  test.nametst};
  for (int k = 1; k <= test.kolvopr; ++k) {
    for (const auto* field : {&test.vprnext, &test.otv1, &test.otv2, &test.otv3, &test.otv4, &test.otvprav})
      log.push_back((*field)[k]);
  }
  Memo1.setLines(std::move(log));

  chosenLoaded_ = loaded;
  chosenRevision_ = test.revision;
  Button2.setEnabled(holdsChosenTest());
}

namespace {
std::string notWholeNumber(const std::string& box, const std::string& text) {
  return "Ошибка! В поле \""_w + box + "\" должно стоять целое число, а не '"_w + text +
         "'. Файл теста не изменен."_w;
}

std::string outOfRange(const std::string& box, const std::string& range, const std::string& text) {
  return "Ошибка! В поле \""_w + box + "\" должно стоять число "_w + range + ", а не '"_w + text +
         "'. Файл теста не изменен."_w;
}

// The longest time limit a test may have: a school day and more.
constexpr double kMaxLimitMinutes = 24 * 60;
}  // namespace

// Writes the boxes' thresholds and time limit into the chosen test file:
// every box is checked before anything is written (a threshold from 0 to
// the number of questions, a limit above 0 and at most 24 hours), and the
// file is replaced in one step, in the encoding and line ends it has, so a
// failure leaves the old test whole on the disk and in memory.
void MonitorWindow::Button2Click() {
  if (!holdsChosenTest()) return;
  for (const ui::Edit* box : {&Edit2, &Edit3, &Edit4, &Edit5})
    if (box->text().empty()) return;

  TestBase& test = state_.test;
  TestBase changed = test;
  struct Box {
    const ui::Edit& edit;
    const ui::Label& label;
    int& value;
  };
  for (const Box& b :
       {Box{Edit2, Label2, changed.os3}, Box{Edit3, Label3, changed.os4}, Box{Edit4, Label4, changed.os5}}) {
    const std::optional<int> value = velmaro::parseInt(b.edit.text());
    if (!value) {
      ui::showMessage(notWholeNumber(b.label.caption(), b.edit.text()));
      return;
    }
    if (*value < 0 || *value > test.kolvopr) {
      ui::showMessage(outOfRange(b.label.caption(),
                                 "от 0 до "_w + std::to_string(test.kolvopr) + " (вопросов в тесте: "_w +
                                     std::to_string(test.kolvopr) + ")",
                                 b.edit.text()));
      return;
    }
    b.value = *value;
  }
  const std::string limitBox = "Время выполнения теста в мин"_w;
  const std::optional<double> limit = velmaro::parseReal(Edit5.text());
  if (!limit) {
    ui::showMessage("Ошибка! В поле \""_w + limitBox + "\" должно стоять число минут, а не '"_w +
                    Edit5.text() + "'. Файл теста не изменен."_w);
    return;
  }
  if (!(*limit > 0 && *limit <= kMaxLimitMinutes)) {
    ui::showMessage(outOfRange(limitBox, "минут больше 0 и не больше 1440 (24 часа)"_w, Edit5.text()));
    return;
  }
  changed.vrzd = *limit;

  const std::filesystem::path file = state_.programFolder / velmaro::pathFrom1251(state_.monitorTestPath);
  const velmaro::Status written = writeTestFile(file, changed);
  if (!written) {
    ui::showMessage("Ошибка! Файл теста не сохранен, прежний файл остался без изменений. "_w +
                    written.error());
    return;
  }
  test.os3 = changed.os3;
  test.os4 = changed.os4;
  test.os5 = changed.os5;
  test.vrzd = changed.vrzd;
  Edit5.setText(velmaro::formatReal(changed.vrzd));
  // What was written, in plain text whatever the file's form, and that it
  // was written.
  std::vector<std::string> log = Memo1.lines();
  const std::vector<std::string> lines = testFileLines(changed);
  log.insert(log.end(), lines.begin(), lines.end());
  log.push_back("Файл теста сохранен: "_w + state_.monitorTestPath);
  Memo1.setLines(std::move(log));
  ui::fire(onTestChanged);
}

// Ticking arms the deletion; unticking leaves "Ok" as it is.
void MonitorWindow::CheckBox2Click() {
  if (CheckBox2.checked()) Button4.setEnabled(true);
}

void MonitorWindow::Button4Click() {
  CheckBox2.setChecked(false);
  Button4.setEnabled(false);
  Memo1.clear();
  if (state_.config.putotch.empty()) return;
  // A relative report folder is the program folder's, as for the reports.
  Memo1.setLines(deleteReports(state_.programFolder / velmaro::pathFrom1251(state_.config.putotch)));
}

}  // namespace trainer
