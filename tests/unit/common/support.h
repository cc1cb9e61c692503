/*
 * Gives a test its own folder under the system's temporary directory, deleted when the object goes
 * out of scope, and functions that read or write a whole file in binary mode through plain
 * streams. Fixture names are resolved against the directory that the macro VELMARO_FIXTURES
 * supplies.
 */
#pragma once
// Helpers of the common library's tests: a private scratch folder per test
// and raw file access that does not go through the code under test.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

namespace velmaro::testing {

class ScratchDir {
 public:
  ScratchDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("velmaro-") + (info ? info->name() : "test") + "-" +
                       std::to_string(std::random_device{}());
    // Names of parameterised tests contain a slash, as in "Name/0"; left in, it would make a
    // nested folder whose outer part the destructor would not remove.
    for (char& c : name)
      if (c == '/') c = '_';
    path_ = std::filesystem::temp_directory_path() / name;
    std::filesystem::create_directories(path_);
  }
  ~ScratchDir() {
    // The overload with an error code does not throw on a file system error, which in a destructor
    // would end the test program.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  // Names of everything in the folder, sorted.
  std::vector<std::string> entries() const {
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(path_))
      names.push_back(e.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
  }

 private:
  std::filesystem::path path_;
};

inline std::string slurp(const std::filesystem::path& path) {
  // A file that cannot be opened reads as an empty string, so emptiness alone does not show that
  // it exists.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void spit(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

inline std::filesystem::path fixture(const std::string& name) {
  return std::filesystem::path(VELMARO_FIXTURES) / name;
}

}  // namespace velmaro::testing
