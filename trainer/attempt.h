#pragma once
// One attempt at the loaded test, from sign-in to its finish: where it
// stands, the question shown and how it was answered, its grade, and its
// clock. The main window runs it.
#include <array>
#include <string>

#include "common/clock.h"

namespace trainer {

// Where the attempt stands with the shown question (blotv in the original,
// whose values are given).
enum class QuestionState {
  NotRunning,  // 0: no attempt running, or the attempt has finished
  Answered,    // 1: the shown question has been answered
  Waiting,     // 2: a question waits for an answer
};

// What closing the main window does (rvihod in the original).
enum class CloseRule {
  FinishAttempt,  // 0: from the fourth question on, the attempt is finished and reported first
  JustClose,      // 1: the window just closes
};

// How the shown question is answered (textrezhim in the original).
enum class AnswerMode {
  Buttons,  // 0: one of four answers, by its button or key
  Typed,    // 1: the answer is typed into the box
};

// How an attempt ends.
enum class FinishWay { LastQuestion, TimeOut, WindowClose };

// The clock of an attempt, in seconds of the day it started on, so that the
// values keep growing past midnight (86400 and beyond).
struct Countdown {
  double startSecond = 0;  // svr in the original
  double endSecond = 0;    // vrkon: the start plus the time limit
  double tickSecond = 0;   // vrtek: the latest tick
  double startSerial = 0;  // the moment of the start
  bool tickedSinceStart = false;
  // From the clock start to the finish: Timer2 counts the attempt down.
  bool running = false;

  // Starts the clock at `now` with a limit of `limitMinutes`.
  void startAt(const velmaro::LocalTime& now, double limitMinutes);
  // `now` in seconds of the start's day.
  double secondsAt(const velmaro::LocalTime& now) const;
};

struct Attempt {
  // The position of the question shown, from 1; 0 before the first (n in
  // the original).
  int position = 0;
  int rightAnswers = 0;                                // protv
  int chosenAnswer = 0;                                // otv: the answer button pressed, 1 to 4
  QuestionState question = QuestionState::NotRunning;  // blotv
  CloseRule closeRule = CloseRule::JustClose;          // rvihod
  AnswerMode answerMode = AnswerMode::Buttons;         // textrezhim

  // The question shown: its text (tekvopr in the original), its four
  // answers in file order, indexed 1 to 4 (slv), and their order on the
  // screen: position p shows answer answerOrder[p] (zdn1).
  std::string questionText;
  std::array<std::string, 5> answers;
  std::array<int, 5> answerOrder{};
  // The right answer's screen position after the shuffle (npr), and the
  // right answer as it is checked (Nprav): that position as decimal text, or
  // for a typed-answer question the expected text.
  int rightPosition = 0;
  std::string rightAnswer;
  std::string typedAnswer;  // textotv: the typed answer as submitted

  // The grade caption shown and written into the report (ocenka in the
  // original) and the grade word that begins the report's file name (ocnm).
  std::string gradeCaption;
  std::string gradeWord;
  // nmsch in the original: from sign-in the student's name and group, which
  // the finish turns into the report's file name and then its path in the
  // report folder.
  std::string reportName;

  Countdown countdown;
};

// From the fourth question on, closing the window finishes the attempt.
CloseRule closeRuleAt(int position);

}  // namespace trainer
