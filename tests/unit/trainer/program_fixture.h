/*
 * Gives a test a temporary root folder with a `prog` folder inside it, which becomes the current
 * directory, while HOME points at the root itself. SetUp prepares this before the test body runs;
 * the body writes its files with file() and then calls start(), which creates the program on the
 * backend_ and shell_ members. TearDown destroys the program first and then puts back the state
 * the whole process shares.
 */
#pragma once
// A trainer started on the headless backend in a fresh program folder with
// its own home folder, for tests of the main window's routines.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/clock.h"
#include "common/cp1251.h"
#include "common/textfile.h"
#include "platform/shell.h"
#include "trainer/program.h"
#include "ui/application.h"
#include "ui/headless/headless_backend.h"

class TrainerFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = std::filesystem::temp_directory_path() /
            ("velmaro-trainer-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_ / "prog");
    // getenv may give null, which std::string must not be built from, so an unset HOME is held as
    // an empty string.
    oldHome_ = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("HOME", root_.c_str(), 1);
    oldDir_ = std::filesystem::current_path();
    std::filesystem::current_path(root_ / "prog");
    velmaro::Random::instance().fixSeed(7);
    setenv("SDL_AUDIODRIVER", "dummy", 0);  // the photo show's music makes no sound
  }
  void TearDown() override {
    program_.reset();
    ui::Application::instance().reset();
    platform::setShell(nullptr);
    // The current directory lies inside root_, so it is left before the folder is removed.
    std::filesystem::current_path(oldDir_);
    setenv("HOME", oldHome_.c_str(), 1);
    std::filesystem::remove_all(root_);
  }

  // Writes a program-folder file from UTF-8 lines.
  void file(const std::string& name, const std::vector<std::string>& utf8) {
    std::vector<std::string> lines;
    for (const auto& l : utf8) lines.push_back(velmaro::toCp1251(l));
    ASSERT_TRUE(velmaro::writeLines(root_ / "prog" / name, lines).ok());
  }
  std::vector<std::string> lines(const std::filesystem::path& p) {
    auto r = velmaro::readLines(p);
    // A failed read gives no lines, the same as an empty file.
    return r.ok() ? r.value : std::vector<std::string>{};
  }

  trainer::Program& start() {
    ui::Application::instance().reset();
    ui::Application::instance().setBackend(&backend_);
    platform::setShell(&shell_);
    program_ = trainer::createProgram();
    // The cast is unchecked and relies on createProgram() giving a trainer::Program.
    return static_cast<trainer::Program&>(*program_);
  }

  std::filesystem::path root_;
  ui::HeadlessBackend backend_;
  platform::RecordingShell shell_;
  std::unique_ptr<ui::Program> program_;

 private:
  std::string oldHome_;
  std::filesystem::path oldDir_;
};
