#pragma once
#include <memory>

#include "ui/program.h"
#include "ui/ui.h"

namespace testform {

// A modal window with an edit box and an OK button.
class TAsk : public ui::Form {
 public:
  TAsk();
  ui::Label Label1{this, "Label1"};
  ui::Edit Edit1{this, "Edit1"};
  ui::Button Button1{this, "Button1"};
};

// The main window: one control of every kind, each reporting its events in
// Memo1.
class TMain : public ui::Form {
 public:
  TMain();
  ui::MainMenu MainMenu1{this, "MainMenu1"};
  ui::MenuItem N1{&MainMenu1, "N1"};
  ui::MenuItem N2{&N1, "N2"};
  ui::MenuItem N3{&N1, "N3"};
  ui::MenuItem N4{&MainMenu1, "N4"};
  ui::Memo Memo1{this, "Memo1"};
  ui::Label Label1{this, "Label1"};
  ui::Edit Edit1{this, "Edit1"};
  ui::Edit Edit2{this, "Edit2"};  // read-only
  ui::CheckBox CheckBox1{this, "CheckBox1"};
  ui::StringGrid StringGrid1{this, "StringGrid1", 2, 4};
  ui::Gauge Gauge1{this, "Gauge1"};
  ui::Button Button1{this, "Button1"};
  ui::Button Button2{this, "Button2"};
  ui::Button Button3{this, "Button3"};
  ui::Panel Panel1{this, "Panel1"};
  ui::Image Image1{&Panel1, "Image1"};
  ui::Timer Timer1{this, "Timer1", 500, false};
  ui::OpenDialog OpenDialog1{this, "OpenDialog1"};

  void log(const char* utf8);
  std::unique_ptr<TAsk> ask;
};

class Program : public ui::Program {
 public:
  TMain main;
  TAsk ask;

 private:
  // The test windows connect themselves and need no start-up.
  void connect() override {}
  void start() override {}
};

std::unique_ptr<ui::Program> createProgram();

}  // namespace testform
