#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include <unistd.h>

#include "common/cp1251.h"
#include "harness.h"

namespace {

namespace fs = std::filesystem;
using uitest::Harness;

struct Folders {
  fs::path root = fs::temp_directory_path() / ("velmaro-dialog-test-" + std::to_string(getpid()));
  fs::path a = root / "a", b = root / "b";
  fs::path old = fs::current_path();
  Folders() {
    fs::remove_all(root);
    fs::create_directories(a);
    fs::create_directories(b);
  }
  ~Folders() {
    fs::current_path(old);
    fs::remove_all(root);
  }
};

// After a cancel the dialog gives back the path chosen in the previous use.
TEST(FileDialogs, RemembersTheLastChosenPathAcrossACancel) {
  Harness h;
  Folders dirs;
  ui::Form f("F");
  ui::OpenDialog d(&f, "OpenDialog1");
  EXPECT_FALSE(d.isOpen());
  h.then([&] { d.finish(true, velmaro::toCp1251((dirs.a / "тест.txt").string())); });
  EXPECT_TRUE(d.execute());
  h.then([&] { d.finish(false); });
  EXPECT_FALSE(d.execute());
  EXPECT_EQ(velmaro::toUtf8(d.fileName()), (dirs.a / "тест.txt").string());
  h.then([&] { d.finish(false); });
  d.setFileName({});
  d.execute();
  EXPECT_EQ(d.fileName(), "");
}

// Every folder the dialog shows becomes the current folder, the initial one
// included, and stays so after the dialog closes; the close event comes last.
TEST(FileDialogs, FolderChangesMoveTheCurrentFolder) {
  Harness h;
  Folders dirs;
  ui::Form f("F");
  ui::OpenDialog d(&f, "OpenDialog1");
  d.setInitialDir(velmaro::toCp1251(dirs.a.string()));
  std::vector<std::string> events;
  d.onFolderChange = [&] { events.push_back("folder " + fs::current_path().filename().string()); };
  d.onClose = [&] { events.push_back("close"); };
  h.then([&] { d.folderShown(dirs.b); });
  h.then([&] { d.finish(false); });
  d.execute();
  EXPECT_EQ(events, (std::vector<std::string>{"folder a", "folder b", "close"}));
  EXPECT_EQ(fs::current_path(), dirs.b);
}

}  // namespace
