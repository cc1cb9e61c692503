// velmaro-scenario [--home DIR] SCRIPT
// Plays a scenario script against one program of the suite on the headless
// backend. With --home, DIR is emptied and becomes the home folder first,
// so that every run starts from the same files. --help lists the verbs.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "common/filesizesignal.h"
#include "tools/scenario/player.h"
#include "tools/scenario/verbs.h"
#ifdef VELMARO_HAS_QT
#include "ui/qt/run.h"
#endif

namespace fs = std::filesystem;

namespace {

constexpr int kWrongCall = 2;

int wrongCall() {
  std::cerr << "usage: velmaro-scenario [--home DIR] SCRIPT (velmaro-scenario --help lists the verbs)\n";
  return kWrongCall;
}

}  // namespace

int main(int argc, char** argv) {
  velmaro::ignoreFileSizeSignal();
  // Answered before anything else is looked at.
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    if (a == "--version") {
      std::cout << "velmaro-scenario " VELMARO_VERSION "\n";
      return 0;
    }
    if (a == "--help") {
      const bool markdown = i + 1 < argc && std::string(argv[i + 1]) == "--markdown";
      if (markdown) scenario::printVerbsMarkdown(std::cout);
      else scenario::printHelp(std::cout);
      return 0;
    }
  }
  fs::path script;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--home") {
      if (i + 1 == argc) return wrongCall();
      fs::path home = fs::absolute(argv[++i]);
      std::error_code ec;
      fs::remove_all(home, ec);
      fs::create_directories(home, ec);
      if (ec) {
        std::cerr << "cannot make home folder " << home << ": " << ec.message() << "\n";
        return kWrongCall;
      }
      setenv("HOME", home.c_str(), 1);
      // The user's other folders follow the home folder, so nothing a
      // script does reaches the real ones.
      for (const char* var : {"XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME"})
        unsetenv(var);
    } else if (a.starts_with("--")) {
      std::cerr << "velmaro-scenario: unknown option " << a << "\n";
      return wrongCall();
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
  if (script.empty()) return wrongCall();
  std::ifstream in(script, std::ios::binary);
  if (!in) {
    std::cerr << "cannot read " << script << "\n";
    return kWrongCall;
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
    return kWrongCall;
  }
}
