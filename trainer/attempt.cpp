// The question flow of an attempt: sign-in and the student's test choice,
// the questions one by one in the drawn order, the answer checks and the
// repeat.
#include "common/clock.h"
#include "common/cp1251.h"
#include "common/format.h"
#include "trainer/answers.h"
#include "trainer/draw.h"
#include "trainer/mainwindow.h"
#include "trainer/media.h"
#include "trainer/state.h"

namespace trainer {

using namespace velmaro::literals;

void MainWindow::vbtestClick() {
  fotoEnd();
  Timer2.setInterval(5000);
  Panel1.hide();
  if (onSignIn) onSignIn();
}

// Pump action after a sign-in: the student may pick another test file.
void MainWindow::testChoice() {
  OpenDialog1.execute();
  const std::string path = OpenDialog1.fileName();
  if (path.empty()) {
    if (auto folder = bazpapka(state_.config.putstbas)) mediaFolder_ = *folder;
  }
  if (path.size() > 3) {
    if (auto folder = bazpapka(path)) mediaFolder_ = *folder;
    Memo2.clear();
    n = 0;
    state_.test.kolvopr = 0;
    loadTest(path);
    startClock();
    reportLine("Выбран самостоятельно тест:"_w + state_.test.nametst);
    reportLine({});
    blok();
    vbtest.setEnabled(false);
  }
}

void MainWindow::Button5Click() {
  if (!state_.testLoaded) return;  // no test in memory: no attempt
  if (textrezhim == 1) {
    textrezhim = 0;
    otvtxtoff();
  }
  Memo3.show();
  Memo3.clear();
  blotv = 2;
  ++n;
  rvihod = n <= 3 ? 1 : 0;
  vbtest.setEnabled(false);
  reblok();
  Label2.setCaption("Вопрос № "_w + std::to_string(n));
  Label3.setCaption({});
  Button5.setCaption("Продолжить"_w);
  if (n > state_.test.kolvopr) {
    finish(FinishWay::LastQuestion);
    return;
  }
  const int q = state_.test.zdn[n];
  Memo1.setLines({std::to_string(n) + ") Вопрос: "_w + state_.test.vprnext[q]});
  tekvopr = state_.test.vprnext[q];
  slv = {std::string(), state_.test.otv1[q], state_.test.otv2[q], state_.test.otv3[q], state_.test.otv4[q]};
  Nprav = state_.test.otvprav[q];

  if (typedAnswer(slv[1], slv[2], slv[3], slv[4])) {
    textrezhim = 1;
    for (ui::Button* b : {&Button1, &Button2, &Button3, &Button4}) b->hide();
    Memo3.hide();
    Edit1.show();
    Edit1.setEnabled(true);
    Edit1.setBounds(8, 345, 733, Edit1.height());
    Edit1.setFocus();
    Button7.setBounds(8, 393, 330, Button7.height());
    Button7.setEnabled(true);
    Button7.show();
    return;
  }

  const auto right = rightAnswerNumber(Nprav);
  if (!right) {
    // The file gives no number for the right answer: the question cannot
    // be judged, so it is not offered. The student is told, nothing is
    // written for it, and Enter or "Продолжить" goes on.
    blotv = 1;
    blok();
    Memo3.hide();
    Label3.setFont({Label3.font().name, Label3.font().height, ui::colors::navy, false});
    Label3.setCaption("Ошибка в файле теста: вопрос пропущен"_w);
    ui::showMessage("Ошибка в файле теста! У вопроса "_w + std::to_string(q) +
                    " нет номера правильного ответа. Вопрос пропущен."_w);
    return;
  }
  npr = *right;
  srtloc();
  Memo3.setLines(
      {"1) " + slv[zdn1[1]], {}, "2) " + slv[zdn1[2]], {}, "3) " + slv[zdn1[3]], {}, "4) " + slv[zdn1[4]]});
  memo3top();
  Nprav = std::to_string(npr);
}

// The four answers are put in a random order: each answer k in turn takes a
// free screen position p = round(9u) + 1, drawn again while p is above 4 or
// taken; then `npr` follows the right answer to its screen position.
void MainWindow::srtloc() {
  drawUntilFree(std::span(zdn1).subspan(1),
                [](double u) { return static_cast<int>(velmaro::roundEven(9 * u)) + 1; });
  for (int p = 1; p <= 4; ++p) {
    if (zdn1[p] == npr) {
      npr = p;
      break;
    }
  }
}

void MainWindow::signedIn(const std::string& name, const std::string& group, bool fromRoster) {
  if (fromRoster) Memo3.show();
  const velmaro::LocalTime now = velmaro::clock().now();
  if (onReportCleared) onReportCleared();
  reportLine("Тестируется ученик: "_w + name + ", " + group + ", " + velmaro::shortDate(now) + " ," +
             velmaro::longTime(now));
  reportName = name + " " + group;
  setCaption("Тестируется ученик: "_w + name + "  " + group);
  if (!(fromRoster && state_.adminMode)) N3.setEnabled(false);
  request(PumpAction::ChooseTest, 300);
  vbtest.setEnabled(true);
  Button5.setEnabled(true);
  Button5.setFocus();
  startClock();
  Panel1.hide();
}

void MainWindow::reportLine(const std::string& line) {
  if (onReportLine) onReportLine(line);
}

void MainWindow::memo3top() { Memo3.setTopLine(0); }

void MainWindow::answerClick(int k) {
  static const char* const kChosen[5] = {"", "Выбран ответ 1 ", "Выбран ответ 2 ", "Выбран ответ 3 ",
                                         "Выбран ответ 4"};
  blotv = 1;
  otv = k;
  Label2.setCaption(velmaro::toCp1251(kChosen[k]));
  proverka();
  blok();
}

void MainWindow::rightAnswer() {
  Label3.setFont({Label3.font().name, Label3.font().height, ui::colors::red, Label3.font().bold});
  ++protv;
  if (state_.config.podskaska == 1) {
    Label3.setCaption("Правильно"_w);
    Label4.setCaption("Всего баллов "_w + std::to_string(protv));
  }
  reportLine("Вопрос: "_w + std::to_string(state_.test.zdn[n]) + "   Правильно"_w);
}

void MainWindow::wrongAnswer(const std::string& hint) {
  Label3.setFont({Label3.font().name, Label3.font().height, ui::colors::navy, Label3.font().bold});
  if (state_.config.podskaska == 1) Label3.setCaption(hint);
  reportLine("Вопрос: "_w + std::to_string(state_.test.zdn[n]) + "   Не правильно"_w);
  reportLine(state_.test.vprnext[state_.test.zdn[n]]);
}

void MainWindow::proverka() {
  const auto right = velmaro::parseInt(Nprav);
  if (right && *right == otv) rightAnswer();
  else wrongAnswer("Не правильно -Правильный ответ Номер: "_w + Nprav);
}

void MainWindow::Button7Click() {
  if (Edit1.text().empty()) return;
  textotv = Edit1.text();
  proverkatxt();
  blotv = 1;
  Button5.setEnabled(true);
  Edit1.setEnabled(false);
  Button7.setEnabled(false);
}

void MainWindow::proverkatxt() {
  if (typedMatches(textotv, Nprav)) rightAnswer();
  else wrongAnswer("Не правильно -Правильный ответ: \""_w + Nprav + "\"");
}

void MainWindow::otvtxtoff() {
  for (ui::Button* b : {&Button1, &Button2, &Button3, &Button4}) b->show();
  Edit1.clear();
  Edit1.hide();
  Edit1.setEnabled(false);
  Button7.setEnabled(false);
  Button7.hide();
}

void MainWindow::Button6Click() {
  N5.setEnabled(false);
  protv = 0;
  n = 0;
  rvihod = 1;
  state_.test.kolvopr = 0;
  reportName.clear();
  Button6.setEnabled(false);
  clr();
  withdraw(PumpAction::ReportLoadedTest);
  blok();
  Button5.setEnabled(false);
  Button6.setEnabled(false);
  loadTest(state_.config.putstbas);
  if (onSignIn) onSignIn();
}

}  // namespace trainer
