// The end of an attempt: the grade, the last lines of the report text, and
// the report saved as a local copy in the data folder and as the result
// report in the report folder. The three ways of ending share these steps;
// after a window close the program ends, so the window is left alone then.
#include <sys/stat.h>

#include "common/clock.h"
#include "common/cp1251.h"
#include "common/format.h"
#include "common/textfile.h"
#include "platform/folders.h"
#include "trainer/grading.h"
#include "trainer/mainwindow.h"
#include "trainer/state.h"

namespace trainer {

using namespace velmaro::literals;

namespace {

// A report folder whose new files take its own group (set-group-id, as a
// drop box is set up: the teachers' group, students outside it) gets
// reports that this group may read and other students may not. Elsewhere
// a report gets the system's usual mode, so that a teacher outside the
// student's group can read it.
velmaro::NewFileReaders reportReaders(const std::filesystem::path& folder) {
  struct stat st {};
  const bool groupFolder = ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && (st.st_mode & S_ISGID);
  return groupFolder ? velmaro::NewFileReaders::OwnerAndGroup : velmaro::NewFileReaders::Everyone;
}

}  // namespace

void MainWindow::finish(FinishWay way) {
  State& state = state_;
  const auto reportLines = [this] { return reportText ? reportText() : std::vector<std::string>{}; };
  const bool windowStays = way != FinishWay::WindowClose;
  const std::string rightCount =
      "Тест завершен Количество правильных ответов "_w + std::to_string(attempt_.rightAnswers);

  // Stopped first: no tick may start a second finish while this one waits
  // in its message box.
  Timer2.stop();
  attempt_.countdown.running = false;
  if (way == FinishWay::TimeOut) Label5.setCaption("Тест окончен! Надо было быстрее!"_w);
  if (windowStays) {
    clearQuestion();
    Label3.setCaption(rightCount);
  }
  attempt_.closeRule = CloseRule::JustClose;
  reportLine({});
  reportLine(rightCount);
  if (windowStays) Label2.setFont({"MS Serif", -19, ui::colors::red, false});
  const Grade result = grade(attempt_.rightAnswers, state_.test.os3, state_.test.os4, state_.test.os5);
  Label2.setCaption(result.caption);
  attempt_.gradeCaption = result.caption;
  attempt_.gradeWord = result.word;
  if (windowStays) leaveTypedAnswerMode();
  reportLine(attempt_.gradeCaption);

  const velmaro::LocalTime now = velmaro::clock().now();
  const std::string fileName = reportFileName(attempt_.gradeWord, attempt_.reportName, now);
  attempt_.reportName = fileName;
  // A finish before the first tick of this attempt takes its time from the
  // clock; otherwise the time is that of the latest tick.
  Countdown& countdown = attempt_.countdown;
  if (!countdown.tickedSinceStart) countdown.tickSecond = secondsNow();
  reportLine("Время прохождения теста "_w +
             std::to_string(velmaro::roundEven(countdown.tickSecond - countdown.startSecond)) + " сек."_w);
  if (way == FinishWay::TimeOut) reportLine("Исчерпан лимит времени."_w);

  const std::filesystem::path dataFolder = platform::dataFolder();
  // The student's own copy, read by nobody else: only the report in the
  // report folder is the teacher's, and only its failure is said.
  (void)velmaro::writeLines(dataFolder / velmaro::pathFrom1251(fileName), reportLines(),
                            velmaro::LinkRule::ReplaceLink, velmaro::NewFileReaders::OwnerOnly);
  reportLine(velmaro::pathTo1251(dataFolder) + "/" + fileName);

  attempt_.reportName = state.config.putotch + "/" + fileName;
  // An empty report folder names no folder at all: the report is not
  // written to the root of the file system. A relative one is taken from
  // the program folder, where the journal looks for it too: the test-file
  // chooser may have moved the current folder since start-up.
  const std::filesystem::path report = state.programFolder / velmaro::pathFrom1251(attempt_.reportName);
  const bool saved =  // bumm in the original
      !state.config.putotch.empty() &&
      velmaro::writeLines(report, reportLines(), velmaro::LinkRule::ReplaceLink,
                          reportReaders(report.parent_path()));
  if (!saved) ui::showMessage("Ошибка !!! Не удается сохранить файл отчета. Проверьте настройки. "_w);

  if (windowStays) {
    lockAnswers();
    attempt_.question = QuestionState::NotRunning;
    Button5.setEnabled(false);
    Button6.setEnabled(true);
    Memo1.setFocus();  // keys reach the window, which takes none now
  }
  N5.setEnabled(true);
  if (!windowStays) attempt_.reportName.clear();
}

}  // namespace trainer
