// velmaro-scenario [--home DIR] SCRIPT
// Plays a scenario script against one program of the suite on the headless
// backend. With --home, DIR is emptied and becomes the home folder first,
// so that every run starts from the same files.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>

#include "tools/scenario/player.h"
#ifdef VELMARO_HAS_QT
#include "ui/qt/run.h"
#endif

namespace fs = std::filesystem;

int main(int argc, char** argv) {
  fs::path script;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--home" && i + 1 < argc) {
      fs::path home = fs::absolute(argv[++i]);
      std::error_code ec;
      fs::remove_all(home, ec);
      fs::create_directories(home, ec);
      if (ec) {
        std::cerr << "cannot make home folder " << home << ": " << ec.message() << "\n";
        return 2;
      }
      setenv("HOME", home.c_str(), 1);
      // The user's other folders follow the home folder, so nothing a
      // script does reaches the real ones.
      for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        unsetenv(var);
    } else if (script.empty()) {
      script = a;
    } else {
      script.clear();
      break;
    }
  }
  // A scenario makes no sound: the media player plays into SDL's silent
  // driver, which still tells what was opened and started.
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  if (script.empty()) {
    std::cerr << "usage: velmaro-scenario [--home DIR] SCRIPT\n";
    return 2;
  }
  std::ifstream in(script, std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << script << "\n";
    return 2;
  }
  std::ostringstream text;
  text << in.rdbuf();
  try {
    scenario::Player player(scenario::parseScript(text.str()), fs::absolute(script).parent_path(), std::cout);
#ifdef VELMARO_HAS_QT
    player.setRenderer(&ui::qt::renderForm);
#endif
    int rc = player.play();
    std::cout << script.filename().string() << (rc == 0 ? ": passed" : ": FAILED") << std::endl;
    return rc;
  } catch (const std::exception& e) {
    std::cerr << script.string() << ": " << e.what() << "\n";
    return 2;
  }
}
