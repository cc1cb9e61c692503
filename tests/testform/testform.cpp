/*
 * Builds two test windows in code and wires their events to small lambdas. TMain's handlers mostly
 * write a word into Memo1 through log() or put a result into Label1. Label1's caption is shared
 * state: the ask dialog, a grid double click, the file dialog and key presses overwrite it, and
 * Button3 opens whatever it holds at that moment. TAsk only closes itself, leaving its text for
 * TMain to read.
 */
#include "tests/testform/testform.h"

#include "common/cp1251.h"
#include "platform/shell.h"

namespace testform {

using namespace velmaro::literals;

TAsk::TAsk() : ui::Form("TAsk") {
  setCaption("Вопрос"_w);
  setClientSize(240, 100);
  Label1.setBounds(8, 8, 200, 16);
  Label1.setCaption("Ваше имя"_w);
  Edit1.setBounds(8, 30, 220, 21);
  Button1.setBounds(80, 64, 75, 25);
  Button1.setCaption("Ок"_w);
  Button1.onClick = [this] { close(); };
}

TMain::TMain() : ui::Form("TMain") {
  setCaption("Проверочное окно"_w);
  setClientSize(400, 300);
  setColor(ui::Color::rgb(99, 138, 165));
  N1.setCaption("Файл"_w);
  N2.setCaption("Открыть"_w);
  N3.setCaption("Пусто"_w);
  N3.setEnabled(false);
  N4.setCaption("Выход"_w);
  Memo1.setBounds(8, 8, 180, 120);
  Label1.setBounds(200, 8, 180, 16);
  Label1.setCaption(".."_w);
  Edit1.setBounds(200, 30, 180, 21);
  CheckBox1.setBounds(200, 56, 180, 17);
  CheckBox1.setCaption("Флажок"_w);
  StringGrid1.setBounds(200, 80, 190, 90);
  StringGrid1.setCell(0, 0, "N"_w);
  StringGrid1.setCell(1, 0, "Имя"_w);
  // Row 0 holds the headings, so data fills rows 1 to 3 of the four-row grid; r = 2 gives "2" and
  // "Строка 2".
  for (int r = 1; r < 4; ++r) {
    StringGrid1.setCell(0, r, std::to_string(r));
    StringGrid1.setCell(1, r, "Строка "_w + std::to_string(r));
  }
  Gauge1.setBounds(8, 140, 180, 12);
  Gauge1.setMaxValue(10);
  Gauge1.setForeColor(ui::Color::rgb(145, 238, 156));
  Button1.setBounds(8, 170, 80, 25);
  Button1.setCaption("Спросить"_w);
  Button2.setBounds(96, 170, 80, 25);
  Button2.setCaption("Сказать"_w);
  Button3.setBounds(8, 200, 80, 25);
  Button3.setCaption("Открыть"_w);
  Edit2.setBounds(96, 202, 92, 21);
  Edit2.setText("образец"_w);
  Edit2.setReadOnly(true);
  Panel1.setBounds(200, 180, 190, 110);
  Panel1.setColor(ui::Color::rgb(255, 255, 157));
  Image1.setBounds(10, 10, 60, 60);

  auto* self = this;
  Button1.onClick = [self] {
    self->log("ask");
    // The lookup string must match the name TAsk passes to ui::Form, since static_cast checks
    // nothing.
    auto* dialog = static_cast<TAsk*>(ui::Application::instance().findForm("TAsk"));
    // The same dialog object serves every click, so the previous answer is cleared before showing
    // it.
    dialog->Edit1.clear();
    dialog->showModal();
    self->Label1.setCaption(dialog->Edit1.text());
    self->log("asked");
  };
  Button2.onClick = [self] { ui::showMessage("Привет, "_w + self->Edit1.text()); };
  Button3.onClick = [self] { platform::shell().openDocument(velmaro::toUtf8(self->Label1.caption())); };
  CheckBox1.onClick = [self] { self->log(self->CheckBox1.checked() ? "ticked" : "unticked"); };
  StringGrid1.onClick = [self] { self->log(("row " + std::to_string(self->StringGrid1.row())).c_str()); };
  StringGrid1.onDblClick = [self] {
    self->Label1.setCaption(self->StringGrid1.cell(1, self->StringGrid1.row()));
  };
  Edit1.onChange = [self] { self->log("changed"); };
  N2.onClick = [self] {
    self->OpenDialog1.setFilter("текст|*.txt"_w);
    self->OpenDialog1.execute();
    self->Label1.setCaption(self->OpenDialog1.fileName());
  };
  N4.onClick = [self] { self->close(); };
  OpenDialog1.onFolderChange = [self] { self->log("folder"); };
  Timer1.onTimer = [self] {
    // Progress is not reset on stopping: restarted at 3, the timer ticks once to 4 and stops
    // again.
    self->Gauge1.setProgress(self->Gauge1.progress() + 1);
    if (self->Gauge1.progress() >= 3) self->Timer1.stop();
  };
  onKeyPress = [self](char& key) {
    // Enter is shown as a visible E; only lowercase t toggles the timer.
    self->Label1.setCaption("key "_w + std::string(1, key == '\r' ? 'E' : key));
    if (key == 't') self->Timer1.setEnabled(!self->Timer1.enabled());
  };
  onCloseQuery = [self](bool& canClose) {
    // Closing is refused until CheckBox1 is ticked.
    canClose = self->CheckBox1.checked();
    if (!canClose) self->log("refused");
  };
}

// Callers pass UTF-8, possibly from a temporary string, so the pointer must not be kept.
void TMain::log(const char* utf8) { Memo1.addLine(velmaro::toCp1251(utf8)); }

std::unique_ptr<ui::Program> createProgram() { return ui::makeProgram<Program>(); }

}  // namespace testform
