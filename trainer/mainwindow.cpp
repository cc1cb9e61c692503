/*
 * Builds the trainer's main window and holds small steps the rest of the class shares. The
 * constructor lays out widgets that already exist as members, fills the menu and connects events
 * to methods; nothing in it starts a timer or loads a test. loadTest brings a test into the shared
 * state_ and shows its title and limit, while lockAnswers and unlockAnswers switch between
 * answering and going on. Keys pass through FormKeyPress to the same methods as the button clicks,
 * steered by attempt_, which must therefore agree with the enabled buttons.
 */
#include "trainer/mainwindow.h"

#include "common/cp1251.h"
#include "common/format.h"
#include "trainer/resources.h"
#include "trainer/state.h"
#include "trainer/windowcolor.h"

namespace trainer {

using namespace velmaro::literals;

MainWindow::MainWindow(State& state) : ui::Form("TForm1"), state_(state) {
  setCaption("Тест тренажер  (Бета версия  v3.6 (L) Velmaro для Linux: C++20, Qt 6)"_w);
  setClientSize(773, 508);
  setBorderStyle(ui::BorderStyle::Single);
  setBorderIcons(false, false);
  setColor(kWindowColor);
  setFont({"MS Sans Serif", -11, ui::colors::black, false});

  Memo2.setBounds(8, 6, 697, 75);
  Memo2.setAccessibleName("Название теста"_w);
  Memo2.setReadOnly(true);
  Memo2.setBordered(false);
  Memo2.setColor(kWindowColor);
  Memo2.setFont({"Times New Roman", -19, ui::colors::yellow, true});

  Memo1.setBounds(8, 92, 753, 89);
  Memo1.setAccessibleName("Вопрос"_w);
  Memo1.setReadOnly(true);
  Memo1.setScrollBars(ui::ScrollBars::Vertical);
  Memo1.setFont({"MS Sans Serif", -16, ui::colors::red, true});

  Memo3.setBounds(8, 184, 753, 201);
  Memo3.setAccessibleName("Ответы"_w);
  Memo3.setReadOnly(true);
  Memo3.setScrollBars(ui::ScrollBars::Vertical);
  Memo3.setCursor(ui::Cursor::Hand);
  Memo3.setFont({"MS Sans Serif", -16, ui::colors::navy, true});
  // Memo3 is declared after Panel1 and so lies on top of it: from 184 to 385 it would cut into the
  // start screen, which spans 1 to 509. BitBtn1, Edit1 and Button7 would do the same, so they
  // start hidden too.
  Memo3.hide();

  // The row holds a reference, so the loop below, though it runs over const rows, still changes
  // the window's own buttons and not copies.
  struct AnswerButton {
    ui::Button& button;
    int left, top;
    const char* caption;
    const char* hint;
  };
  for (const AnswerButton& b :
       {AnswerButton{Button1, 69, 392, "1", "Первый"}, AnswerButton{Button2, 141, 393, "2", "Второй"},
        AnswerButton{Button3, 213, 394, "3", "третий"}, AnswerButton{Button4, 285, 394, "4", "четвёртый"}}) {
    b.button.setBounds(b.left, b.top, 49, 25);
    b.button.setCaption(b.caption);
    // The rows keep their hints as plain literals, so they are converted here; the captions are
    // bare digits and go in as they are.
    b.button.setHint(velmaro::toCp1251(b.hint));
    b.button.setCursor(ui::Cursor::Hand);
  }

  Button5.setBounds(357, 393, 100, 25);
  Button5.setCaption("Начать тест"_w);
  Button5.setHint("дальше"_w);
  Button5.setFont({"PROMT Helv Cyr", -13, ui::colors::black, false});

  Button6.setBounds(469, 393, 116, 25);
  Button6.setCaption("Повторить тест"_w);
  Button6.setFont({"MS Sans Serif", -13, ui::colors::black, false});

  BitBtn1.setBounds(651, 394, 90, 25);
  BitBtn1.setCaption("Выбрать"_w);
  BitBtn1.setAccessibleDescription("есть рисунок или звук к вопросу"_w);  // the blinking dot beside it
  BitBtn1.setCursor(ui::Cursor::Hand);
  BitBtn1.setGlyph(ui::Picture::fromBytes(res::resource(res::kChooseGlyph)));
  BitBtn1.hide();
  BitBtn1.setEnabled(false);

  Edit1.setBounds(368, 439, 281, 28);
  Edit1.setAccessibleName("Ваш ответ"_w);
  Edit1.setFont({"MS Sans Serif", -16, ui::colors::black, true});
  Edit1.hide();

  Button7.setBounds(663, 441, 100, 25);
  Button7.setCaption("Ок"_w);
  // Enter presses a default button, so a typed answer can be confirmed from the keyboard;
  // FormKeyPress leaves Enter alone in typed mode.
  Button7.setDefault(true);
  Button7.setCursor(ui::Cursor::Hand);
  Button7.hide();
  Button7.setEnabled(false);

  Label3.setBounds(16, 425, 600, 22);
  Label3.setFont({"MS Serif", -19, ui::colors::red, false});
  Label2.setBounds(16, 449, 250, 19);
  Label2.setCaption("Вопрос 1"_w);
  Label2.setFont({"MS Sans Serif", -16, ui::colors::black, false});
  Label4.setBounds(278, 449, 300, 16);
  Label4.setCaption("..");
  Label4.setFont({"MS Sans Serif", -13, ui::colors::black, false});

  Gauge1.setBounds(17, 470, 736, 9);
  Gauge1.setAccessibleName("Затраченное время"_w);
  Gauge1.setQuiet(true);  // moves on every tick
  Gauge1.setColor(kWindowColor);
  Gauge1.setForeColor(ui::Color::fromWin(10284689));
  Gauge1.setProgress(0);

  Label5.setBounds(16, 483, 300, 16);
  Label5.setQuiet(true);  // counts down on every tick
  Label5.setCaption("__");
  Label5.setFont({"MS Sans Serif", -13, ui::colors::black, false});

  Panel1.setBounds(0, 1, 772, 508);
  Panel1.setColor(kWindowColor);
  Panel1.setBevel(false);
  Image1.setBounds(2, 3, 769, 510);
  Image1.setAccessibleName("Заставка тест тренажера"_w);
  MediaPlayer1.setBounds(480, 457, 253, 30);
  MediaPlayer1.hide();

  OpenDialog1.setFilter(
      "txt , dat     (все файлы)|*.txt; *.dat|dat     (шифр)|*.dat|txt      (текст)|*.txt; "_w);

  // The menu bar. Entries whose commands belong to windows still to come
  // carry their captions and states already.
  vbtest.setCaption("Пройти тест"_w);
  vbtest.setEnabled(false);
  N1.setCaption("О программе"_w);
  N10.setCaption("Исходник программы"_w);
  N11.setCaption("Об авторе и программе"_w);
  ffff.setCaption("Помошь"_w);
  N24.setCaption("Инструкция по работе программой  Velmaro v3.0 (L)"_w);
  N26.setCaption("Помощь в работе с программой  и создании тестов в \"Блокноте\""_w);
  N3.setCaption("Настройки"_w);
  N3.setEnabled(false);
  N8.setCaption("Изменить настройки"_w);
  N9.setCaption("Закодировать Базу теста *.txt->*.dat"_w);
  N27.setCaption("Создать учетную запись ученика"_w);
  N27.setEnabled(false);
  N28.setCaption("Монитор"_w);
  N28.setEnabled(false);
  N39.setCaption("Управление тестом"_w);
  N5.setCaption("Отчет"_w);
  N5.setEnabled(false);
  N2.setCaption("Статистика"_w);
  N34.setCaption("Вызвать Статистику"_w);
  N13.setCaption("Фото и документы"_w);
  N14.setCaption("Фото с проектных олимпиад"_w);
  N14.setEnabled(false);
  N15.setCaption(velmaro::toCp1251(kPhotoEntries[0].caption));
  N16.setCaption(velmaro::toCp1251(kPhotoEntries[1].caption));
  N17.setCaption(velmaro::toCp1251(kPhotoEntries[2].caption));
  N18.setCaption("Фотоальбом: школьный год в рисунках"_w);
  N19.setCaption("Фото победителей проектных олимпиад"_w);
  N19.setEnabled(false);
  N20.setCaption("Документы проектной олимпиады"_w);
  N20.setEnabled(false);
  for (int i = 0; i < 16; ++i) {
    // Index i fixes the item's name, its number and its entry: i = 9 gives "N49", "10) " and the
    // entry that writes spresent.doc. The vector holds pointers, so its growth never moves an item
    // that is already in the menu.
    documentEntries.push_back(std::make_unique<ui::MenuItem>(
        &N20, "N" + std::to_string(40 + i),
        std::to_string(i + 1) + ") " + velmaro::toCp1251(kDocumentEntries[i].caption)));
    // i is captured by value, so each item keeps its own index after the loop has ended.
    documentEntries.back()->onClick = [this, i] { libraryEntryClick(kDocumentEntries[i]); };
  }
  gffgf.setCaption("Выход"_w);

  vbtest.onClick = [this] { vbtestClick(); };
  N9.onClick = [this] { N9Click(); };
  N27.onClick = [this] { N27Click(); };
  N34.onClick = [this] { N34Click(); };
  // onChooserFolderChange is read when the event comes, not now, so the program can connect it
  // after the window is built.
  OpenDialog1.onFolderChange = [this] { ui::fire(onChooserFolderChange); };
  gffgf.onClick = [this] { close(); };
  N15.onClick = [this] { libraryEntryClick(kPhotoEntries[0]); };
  N16.onClick = [this] { libraryEntryClick(kPhotoEntries[1]); };
  N17.onClick = [this] { libraryEntryClick(kPhotoEntries[2]); };
  N18.onClick = [this] { startPhotoShow(); };
  N24.onClick = [this] { showDocument(kManual); };
  N10.onClick = [this] { showDocument(kListing); };
  BitBtn1.onClick = [this] { BitBtn1Click(); };
  Timer1.onTimer = [this] { Timer1Timer(); };
  Timer2.onTimer = [this] { Timer2Timer(); };
  Button5.onClick = [this] { Button5Click(); };
  Button1.onClick = [this] { answerClick(1); };
  Button2.onClick = [this] { answerClick(2); };
  Button3.onClick = [this] { answerClick(3); };
  Button4.onClick = [this] { answerClick(4); };
  Button6.onClick = [this] { Button6Click(); };
  Button7.onClick = [this] { Button7Click(); };
  onKeyPress = [this](char& key) { FormKeyPress(key); };
  onCloseQuery = [this](bool& canClose) { FormCloseQuery(canClose); };
}

// Changes the buttons only, not attempt_.question. FormKeyPress goes by that state and not by the
// buttons, so a caller must keep the two in step, or a key could still answer a locked question.
void MainWindow::lockAnswers() {
  Button5.setEnabled(true);
  for (ui::Button* b : {&Button1, &Button2, &Button3, &Button4}) b->setEnabled(false);
}

void MainWindow::unlockAnswers() {
  Button5.setEnabled(false);
  for (ui::Button* b : {&Button1, &Button2, &Button3, &Button4}) b->setEnabled(true);
}

// The title in Memo2, the time in Label5 and the gauge belong to the whole test and stay.
void MainWindow::clearQuestion() {
  Memo1.clear();
  Label2.setCaption({});
  Label3.setCaption({});
  Label4.setCaption({});
  Memo3.clear();
}

// False has two causes: a failure, which stops the timers and the countdown and is shown, or a
// load that gave neither a test nor an error, which passes silently. In both cases testLoaded and
// testPath keep what the last successful load left there.
bool MainWindow::loadTest(const std::string& path) {
  const velmaro::Result<TestLoad> load = loadTestFile(state_.test, path, state_.programFolder);
  if (!load) {
    // Timer1 drives the pump and Timer2 the countdown; both are stopped before the message is
    // shown, so neither goes on ticking behind it.
    Timer1.stop();
    Timer2.stop();
    // Once this is cleared, timeLimitChanged may write to Label5 again and endPhotoShow may stop
    // Timer2.
    attempt_.countdown.running = false;
    ui::showMessage(load.status.error());
    Button5.setEnabled(false);
    // The error is kept only while no test has ever loaded; after that an earlier test is still
    // recorded, and a failed load does not touch testMessage.
    if (!state_.testLoaded) state_.testMessage = load.status.error();
    return false;
  }
  if (load.value != TestLoad::Loaded) return false;
  state_.testLoaded = true;
  state_.testPath = path;
  showTimeLimit();
  Memo2.setLines({state_.test.nametst});
  // No interval is given, so the pump keeps its own and reports the test on a later tick, after
  // this method has returned.
  request(PumpAction::ReportLoadedTest);
  return true;
}

void MainWindow::showTimeLimit() {
  Label5.setCaption("Время выполнения теста: "_w + velmaro::formatReal(state_.test.vrzd) + " Мин"_w);
}

// While an attempt counts down, its tick owns the label.
void MainWindow::timeLimitChanged() {
  if (!attempt_.countdown.running) showTimeLimit();
}

// The keys "1" to "4" answer a waiting question, Enter goes on after an
// answer; in typed-answer mode the window leaves every key alone.
void MainWindow::FormKeyPress(char& key) {
  // This check comes first because the digits 1 to 4 may be part of a typed answer and must reach
  // the edit box.
  if (attempt_.answerMode == AnswerMode::Typed) return;
  if (attempt_.question == QuestionState::Waiting && key >= '1' && key <= '4') {
    // The digits have consecutive codes, so '3' - '0' gives 3, the same number Button3 passes.
    answerClick(key - '0');
  } else if (attempt_.question == QuestionState::Answered && key == '\r') {
    Button5Click();
  }
}

}  // namespace trainer
