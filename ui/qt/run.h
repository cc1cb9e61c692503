#pragma once
// Entry points of the Qt side: a program's main, and rendering a form of
// any program (also one that runs on the headless backend) into a picture.
#include <QIcon>
#include <filesystem>
#include <string>

#include "ui/program.h"
#include "ui/types.h"

namespace ui {
class Form;
}

namespace ui::qt {

// How the desktop knows a program: the name of its desktop entry (without
// ".desktop", as the installer writes it), so a dock shows the entry's name,
// the window icon, a letter on a rounded square of the program's colour,
// and the program's own name (UTF-8) that titles its message boxes.
struct DesktopIdentity {
  const char* desktopName;
  Text iconLetter;
  Color iconColor;
  const char* title = nullptr;
};

// Creates the Qt application (unless there is one) and the Qt backend,
// creates the program (its forms and their start-up) and runs it until the
// main form closes. 0, or 1 when the program could not start (its error
// was shown).
int runProgram(int argc, char** argv, ProgramFactory create, const DesktopIdentity& identity);
// The same with Qt's generic icon and no desktop entry named.
int runProgram(int argc, char** argv, ProgramFactory create);

// Qt's own texts (the buttons and labels of its dialogs) in Russian, from
// the system's Qt translations, quietly English where none is installed;
// Qt's default locale Russian in any case. True when the translation was
// found.
bool installQtTranslation();

// The programs' window icon.
QIcon programIcon(const DesktopIdentity& identity);

// Draws the form as a person would see it (the client area with the menu
// bar) into a PNG file. Uses a temporary copy of the form's widgets, so the
// program's backend stays what it is; a Qt application is created when there
// is none (off screen when there is no display). False with a reason when
// the file cannot be written.
bool renderForm(Form& form, const std::filesystem::path& png, std::string& error);

}  // namespace ui::qt
