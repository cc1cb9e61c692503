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
#include "trainer/testfile.h"

namespace trainer {

using namespace velmaro::literals;

void MainWindow::vbtestClick() {
  endPhotoShow();
  Timer2.setInterval(5000);
  Panel1.hide();
  ui::fire(onSignIn);
}

// Pump action after a sign-in: the student may pick another test file.
// While no test has loaded in this run, the attempt starts only with a test
// that loads here; a cancel or a failed load leaves the student at the
// message, with no clock and no report.
void MainWindow::testChoice() {
  const std::string path = runChooser(false);
  if (path.empty()) {
    if (auto folder = bazpapka(state_.config.putstbas)) mediaFolder_ = *folder;
  }
  if (path.size() > 3) {
    if (auto folder = bazpapka(path)) mediaFolder_ = *folder;
    Memo2.clear();
    attempt_.position = 0;
    state_.test.kolvopr = 0;
    const bool loaded = loadTest(path);
    if (!loaded && !state_.testLoaded) return;  // the load said why
    startReport();
    startClock();
    reportLine("Выбран самостоятельно тест:"_w + state_.test.nametst);
    reportLine({});
    lockAnswers();
    Button5.setFocus();
    vbtest.setEnabled(false);
    return;
  }
  if (!state_.testLoaded)
    ui::showMessage(state_.testMessage.empty() ? missingTestMessage() : state_.testMessage);
}

void MainWindow::Button5Click() {
  if (!state_.testLoaded) return;  // no test in memory: no attempt
  Attempt& attempt = attempt_;
  const TestBase& test = state_.test;
  if (attempt.answerMode == AnswerMode::Typed) {
    attempt.answerMode = AnswerMode::Buttons;
    leaveTypedAnswerMode();
  }
  Memo3.show();
  Memo3.clear();
  attempt.question = QuestionState::Waiting;
  ++attempt.position;
  attempt.closeRule = closeRuleAt(attempt.position);
  vbtest.setEnabled(false);
  unlockAnswers();
  Label2.setCaption("Вопрос № "_w + std::to_string(attempt.position));
  Label3.setCaption({});
  Button5.setCaption("Продолжить"_w);
  if (attempt.position > test.kolvopr) {
    finish(FinishWay::LastQuestion);
    return;
  }
  const int q = test.zdn[attempt.position];
  Memo1.setLines({std::to_string(attempt.position) + ") Вопрос: "_w + test.vprnext[q]});
  attempt.questionText = test.vprnext[q];
  attempt.answers = {std::string(), test.otv1[q], test.otv2[q], test.otv3[q], test.otv4[q]};
  attempt.rightAnswer = test.otvprav[q];

  const auto& answers = attempt.answers;
  if (typedAnswer(answers[1], answers[2], answers[3], answers[4])) {
    attempt.answerMode = AnswerMode::Typed;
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

  const auto right = rightAnswerNumber(attempt.rightAnswer);
  if (!right) {
    // The file gives no number for the right answer: the question cannot
    // be judged, so it is not offered. The student is told, nothing is
    // written for it, and Enter or "Продолжить" goes on.
    attempt.question = QuestionState::Answered;
    lockAnswers();
    Button5.setFocus();
    Memo3.hide();
    Label3.setFont({Label3.font().name, Label3.font().height, ui::colors::navy, false});
    Label3.setCaption("Ошибка в файле теста: вопрос пропущен"_w);
    ui::showMessage("Ошибка в файле теста! У вопроса "_w + std::to_string(q) +
                    " нет номера правильного ответа. Вопрос пропущен."_w);
    return;
  }
  attempt.rightPosition = *right;
  shuffleAnswers();
  const auto& order = attempt.answerOrder;
  Memo3.setLines({"1) " + answers[order[1]],
                  {},
                  "2) " + answers[order[2]],
                  {},
                  "3) " + answers[order[3]],
                  {},
                  "4) " + answers[order[4]]});
  scrollAnswersToTop();
  // A screen reader says each button's answer after its number.
  ui::Button* const answerButtons[] = {&Button1, &Button2, &Button3, &Button4};
  for (int p = 1; p <= 4; ++p) answerButtons[p - 1]->setAccessibleDescription(answers[order[p]]);
  attempt.rightAnswer = std::to_string(attempt.rightPosition);
  // The question is read first; the keys 1 to 4 still reach the window
  // from a box that types nothing, and Enter there answers nothing.
  Memo1.setFocus();
}

// The four answers are put in a random order: each answer k in turn takes a
// free screen position p = round(9u) + 1, drawn again while p is above 4 or
// taken; then the right answer's number becomes its screen position.
void MainWindow::shuffleAnswers() {
  drawUntilFree(std::span(attempt_.answerOrder).subspan(1),
                [](double u) { return static_cast<int>(velmaro::roundEven(9 * u)) + 1; });
  for (int p = 1; p <= 4; ++p) {
    if (attempt_.answerOrder[p] == attempt_.rightPosition) {
      attempt_.rightPosition = p;
      break;
    }
  }
}

void MainWindow::signedIn(const std::string& name, const std::string& group, bool fromRoster) {
  if (fromRoster) Memo3.show();
  const velmaro::LocalTime now = velmaro::clock().now();
  signInLine_ = "Тестируется ученик: "_w + name + ", " + group + ", " + velmaro::shortDate(now) + " ," +
                velmaro::longTime(now);
  attempt_.reportName = name + " " + group;
  setCaption("Тестируется ученик: "_w + name + "  " + group);
  if (!(fromRoster && state_.adminMode)) N3.setEnabled(false);
  request(PumpAction::ChooseTest, 300);
  vbtest.setEnabled(true);
  Panel1.hide();
  // Without a test in memory the attempt waits for the test choice.
  if (!state_.testLoaded) return;
  startReport();
  Button5.setEnabled(true);
  Button5.setFocus();
  startClock();
}

// The report text of the attempt begins with the sign-in line, once.
void MainWindow::startReport() {
  if (signInLine_.empty()) return;
  ui::fire(onReportCleared);
  reportLine(signInLine_);
  signInLine_.clear();
}

void MainWindow::reportLine(const std::string& line) { ui::fire(onReportLine, line); }

void MainWindow::scrollAnswersToTop() { Memo3.setTopLine(0); }

void MainWindow::answerClick(int number) {
  static const char* const kChosen[5] = {"", "Выбран ответ 1 ", "Выбран ответ 2 ", "Выбран ответ 3 ",
                                         "Выбран ответ 4"};
  attempt_.question = QuestionState::Answered;
  attempt_.chosenAnswer = number;
  Label2.setCaption(velmaro::toCp1251(kChosen[number]));
  checkChosenAnswer();
  lockAnswers();
  Button5.setFocus();
}

void MainWindow::answeredRight() {
  Label3.setFont({Label3.font().name, Label3.font().height, ui::colors::red, Label3.font().bold});
  ++attempt_.rightAnswers;
  if (state_.config.podskaska == 1) {
    Label3.setCaption("Правильно"_w);
    Label4.setCaption("Всего баллов "_w + std::to_string(attempt_.rightAnswers));
  }
  reportLine("Вопрос: "_w + std::to_string(state_.test.zdn[attempt_.position]) + "   Правильно"_w);
}

void MainWindow::answeredWrong(const std::string& hint) {
  Label3.setFont({Label3.font().name, Label3.font().height, ui::colors::navy, Label3.font().bold});
  if (state_.config.podskaska == 1) Label3.setCaption(hint);
  reportLine("Вопрос: "_w + std::to_string(state_.test.zdn[attempt_.position]) + "   Не правильно"_w);
  reportLine(state_.test.vprnext[state_.test.zdn[attempt_.position]]);
}

void MainWindow::checkChosenAnswer() {
  const auto right = velmaro::parseInt(attempt_.rightAnswer);
  if (right && *right == attempt_.chosenAnswer) answeredRight();
  else answeredWrong("Не правильно -Правильный ответ Номер: "_w + attempt_.rightAnswer);
}

void MainWindow::Button7Click() {
  if (Edit1.text().empty()) return;
  attempt_.typedAnswer = Edit1.text();
  checkTypedAnswer();
  attempt_.question = QuestionState::Answered;
  Button5.setEnabled(true);
  Edit1.setEnabled(false);
  Button7.setEnabled(false);
  Button5.setFocus();
}

void MainWindow::checkTypedAnswer() {
  if (typedMatches(attempt_.typedAnswer, attempt_.rightAnswer)) answeredRight();
  else answeredWrong("Не правильно -Правильный ответ: \""_w + attempt_.rightAnswer + "\"");
}

void MainWindow::leaveTypedAnswerMode() {
  for (ui::Button* b : {&Button1, &Button2, &Button3, &Button4}) b->show();
  Edit1.clear();
  Edit1.hide();
  Edit1.setEnabled(false);
  Button7.setEnabled(false);
  Button7.hide();
}

void MainWindow::Button6Click() {
  N5.setEnabled(false);
  attempt_.rightAnswers = 0;
  attempt_.position = 0;
  attempt_.closeRule = CloseRule::JustClose;
  state_.test.kolvopr = 0;
  attempt_.reportName.clear();
  Button6.setEnabled(false);
  clearQuestion();
  withdraw(PumpAction::ReportLoadedTest);
  lockAnswers();
  Button5.setEnabled(false);
  Button6.setEnabled(false);
  loadTest(state_.config.putstbas);
  ui::fire(onSignIn);
}

}  // namespace trainer
