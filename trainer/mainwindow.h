#pragma once
// The trainer's main window: the loaded test's title, the question, its
// answers, the answer buttons, feedback, the time gauge and the menu bar.
// While the start screen (Panel1) is shown it covers the question area.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"
#include "trainer/attempt.h"
#include "trainer/library.h"
#include "trainer/pump.h"
#include "ui/ui.h"

namespace trainer {

struct State;

class MainWindow : public ui::Form {
 public:
  explicit MainWindow(State& state);

  // Stacking follows declaration: Panel1 covers everything above it in this
  // list; Memo3, BitBtn1, Edit1 and Button7 lie on top of Panel1.
  ui::Memo Memo2{this, "Memo2"};
  ui::Memo Memo1{this, "Memo1"};
  ui::Button Button1{this, "Button1"};
  ui::Button Button2{this, "Button2"};
  ui::Button Button3{this, "Button3"};
  ui::Button Button4{this, "Button4"};
  ui::Button Button5{this, "Button5"};
  ui::Button Button6{this, "Button6"};
  ui::Label Label3{this, "Label3"};
  ui::Label Label2{this, "Label2"};
  ui::Label Label4{this, "Label4"};
  ui::Gauge Gauge1{this, "Gauge1"};
  ui::Label Label5{this, "Label5"};
  ui::Panel Panel1{this, "Panel1"};
  ui::Image Image1{&Panel1, "Image1"};
  ui::MediaPlayer MediaPlayer1{&Panel1, "MediaPlayer1"};
  ui::Memo Memo3{this, "Memo3"};
  ui::BitBtn BitBtn1{this, "BitBtn1"};
  ui::Edit Edit1{this, "Edit1"};
  ui::Button Button7{this, "Button7"};

  ui::OpenDialog OpenDialog1{this, "OpenDialog1"};
  ui::Timer Timer1{this, "Timer1", 2000, false};
  ui::Timer Timer2{this, "Timer2", 300, false};

  ui::MainMenu MainMenu1{this, "MainMenu1"};
  ui::MenuItem vbtest{&MainMenu1, "vbtest"};
  ui::MenuItem N1{&MainMenu1, "N1"};
  ui::MenuItem N10{&N1, "N10"};
  ui::MenuItem N11{&N1, "N11"};
  ui::MenuItem ffff{&MainMenu1, "ffff"};
  ui::MenuItem N24{&ffff, "N24"};
  ui::MenuItem N26{&ffff, "N26"};
  ui::MenuItem N3{&MainMenu1, "N3"};
  ui::MenuItem N8{&N3, "N8"};
  ui::MenuItem N9{&N3, "N9"};
  ui::MenuItem N27{&N3, "N27"};
  ui::MenuItem N28{&N3, "N28"};
  ui::MenuItem N39{&N28, "N39"};
  ui::MenuItem N5{&MainMenu1, "N5"};
  ui::MenuItem N2{&MainMenu1, "N2"};
  ui::MenuItem N34{&N2, "N34"};
  ui::MenuItem N13{&MainMenu1, "N13"};
  ui::MenuItem N14{&N13, "N14"};
  ui::MenuItem N15{&N14, "N15"};
  ui::MenuItem N16{&N14, "N16"};
  ui::MenuItem N17{&N14, "N17"};
  ui::MenuItem N18{&N13, "N18"};
  ui::MenuItem N19{&N13, "N19"};
  ui::MenuItem N20{&N13, "N20"};
  // The sixteen entries of "Документы проектной олимпиады" (N40 to N55).
  std::vector<std::unique_ptr<ui::MenuItem>> documentEntries;
  ui::MenuItem gffgf{&MainMenu1, "gffgf"};

  // Start-up (startup.cpp).
  void FormCreate();

  // The deferred-action pump (pump.cpp). A request is served at the next
  // tick of Timer1, whose interval is set first when one is given; a
  // withdrawn request is not served.
  void request(PumpAction action, int interval = kKeepInterval);
  void withdraw(PumpAction action);
  bool requested(PumpAction action) const;
  void Timer1Timer();

  // Administration (admin.cpp).
  // Administrator mode (adminMode): the encode command, the roster manager
  // and the Monitor stay available for the rest of the run.
  void enterAdminMode();
  // The shared test-file chooser as other windows use it: opens it (its
  // remembered name emptied first when asked) and gives back the path it
  // holds afterwards, which after a cancel is the one chosen before, and
  // after a refused choice too (a path with a character Windows-1251 lacks:
  // the message says which).
  std::string runChooser(bool emptyFirst);
  // The shared chooser as a folder chooser: it opens in the program folder;
  // the folders it shows are its result (onChooserFolderChange).
  void runFolderChooser();
  void N9Click();
  void N27Click();
  void N34Click();
  // The time limit of the test in memory has changed: it is shown under the
  // questions, unless an attempt's countdown shows what is left.
  void timeLimitChanged();

  // Events, connected by the program.
  // Raised for every folder the shared chooser shows.
  std::function<void()> onChooserFolderChange;
  // Raised by the pump after it has loaded the Monitor's test: whether the
  // load succeeded (the test in memory is the earlier one when not).
  std::function<void(bool loaded)> onMonitorLoaded;
  // "Пройти тест" and "Повторить тест" ask for the sign-in window.
  std::function<void()> onSignIn;
  // A document of the reference library is to be shown (RTF bytes).
  std::function<void(std::string_view rtf)> onDocument;
  // A question's picture is to be shown beside the window.
  std::function<void(const ui::Picture& picture)> onPicture;
  // The report text of the run, which the report window holds: emptied at
  // sign-in, added to line by line.
  std::function<void()> onReportCleared;
  std::function<void(const std::string& line)> onReportLine;
  // Not an event but a question the finish asks when it saves the report:
  // the report text as it stands.
  std::function<std::vector<std::string>()> reportText;

  // The attempt (questionflow.cpp, countdown.cpp, finish.cpp).
  void vbtestClick();
  // A completed sign-in: the student's name and group start the report and
  // the attempt; a roster student sees the answers memo at once and may
  // keep "Настройки" in administrator mode.
  void signedIn(const std::string& name, const std::string& group, bool fromRoster);
  void Button5Click();
  // Answer button `number` (1 to 4), clicked or typed as a key.
  void answerClick(int number);
  void Button7Click();
  void Button6Click();
  void Timer2Timer();
  void FormKeyPress(char& key);
  // The close query (ext in the original): never refuses the close.
  void FormCloseQuery(bool& canClose);

  // The shown question's media (questionmedia.cpp).
  void BitBtn1Click();
  // A key typed in the image viewer.
  void viewerKey(char key);

  // The reference library (library.cpp). The click of one of its menu
  // entries: a document shown, or a Word document written out and opened.
  void libraryEntryClick(const LibraryEntry& entry);
  void showDocument(int resource);
  velmaro::Status openWordDocument(int resource, const char* fileName);
  // Shows a hidden document through the pump.
  void showHiddenDocument(int resource);
  // The photo show on the start screen (fotoStart in the original).
  void startPhotoShow();

 private:
  void drawStartScreen();
  // Where the test-file chooser opens (runChooser).
  std::filesystem::path testChooserFolder() const;
  // Loads the test at `path` (a relative one is taken from the program
  // folder); shows the title and limit or the failure. True when it loaded.
  bool loadTest(const std::string& path);
  // The time limit of the test in memory under the questions.
  void showTimeLimit();
  void serve(PumpAction action);
  void reportLine(const std::string& line);

  // The answer buttons locked and "Начать тест"/"Продолжить" free (blok in
  // the original), and the other way round (reblok).
  void lockAnswers();
  void unlockAnswers();
  // The question, its answers and the three labels emptied (clr).
  void clearQuestion();

  // The student's own test choice after sign-in, a pump action.
  void testChoice();
  // The report text emptied and begun with the sign-in line, when a sign-in
  // has left one that no report has begun with yet.
  void startReport();
  // The answers put in a random screen order (srtloc).
  void shuffleAnswers();
  void scrollAnswersToTop();    // memo3top
  void leaveTypedAnswerMode();  // otvtxtoff
  // The checks of a four-answer question (proverka) and of a typed answer
  // (proverkatxt), and what each outcome shows and reports.
  void checkChosenAnswer();
  void checkTypedAnswer();
  void answeredRight();
  void answeredWrong(const std::string& hint);

  // The time limit.
  void startClock();
  // The clock now, in seconds of the day the attempt's clock started on.
  double secondsNow() const;
  // The end of an attempt.
  void finish(FinishWay way);

  // The media search at each countdown tick (mediapoisk), one blink step
  // of the dot beside "Выбрать" (migalka), and the dot drawn on the
  // window's own surface (indicator).
  void searchQuestionMedia();
  void blinkMediaDot();
  void drawMediaDot(bool lit);

  // The library's document shown next (loadtxt), a carried document
  // written into the data folder (vivfile), and the photo show's steps.
  void showNextDocument();
  velmaro::Status writeOutDocument(int resource);
  void drawPhoto();
  void showNextPhoto();
  void endPhotoShow();
  void provideMusic();

  State& state_;
  PendingActions pending_;
  Attempt attempt_;
  // The first line of the report text as the last sign-in made it, until
  // the report begins with it (at once, or with the first test that loads).
  std::string signInLine_;

  // The photo show on the start screen: running (flagfoto in the
  // original) and the photo shown (nnn).
  bool photoShowRunning_ = false;
  int shownPhoto_ = 0;
  // The reference library: the RTF resource the document window shows next
  // (k in the original), and the Word document the pump opens from the data
  // folder (NMres).
  int nextDocument_ = 0;
  std::string wordDocument_;
  // The shown question's media: the media folder of the loaded test
  // (papkamedia in the original); whether the shown question names a usable
  // media file (flagmedia) and its name (NMmedia); the blink counter of the
  // dot beside "Выбрать" (migcount).
  std::string mediaFolder_;
  bool mediaFound_ = false;
  std::string mediaName_;
  int blinkCount_ = 0;
};

}  // namespace trainer
