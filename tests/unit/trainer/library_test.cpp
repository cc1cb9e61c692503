/*
 * Checks the resources built into the trainer against their sources and file formats. For the
 * documents, read loads a source file, textsOf reduces each line to the texts it should leave
 * behind, and these are looked up in the plain text that the RTF parser gets from the resource.
 * The program listing is checked by two known texts and its length, the remaining resources by
 * their leading bytes.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "common/cp1251.h"
#include "trainer/resources.h"
#include "ui/rtf.h"

namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

// The text a source line puts into its document, without the marks.
std::vector<std::string> textsOf(std::string line) {
  // A numbered item: its number, a tab, its text.
  const auto digits = line.find_first_not_of("0123456789");
  // The document has a tab after the number, so "12. Text" becomes "12.\tText": digits is 2, the
  // first three characters stay and the blank is replaced.
  if (digits != 0 && digits != std::string::npos && line.compare(digits, 2, ". ") == 0)
    line = line.substr(0, digits + 1) + "\t" + line.substr(digits + 2);
  // At most one leading mark is removed, so a second one counts as text.
  for (const char* mark : {"### ", "## ", "# ", "- ", ">> ", "> ", "~ ", "    "})
    if (line.rfind(mark, 0) == 0) {
      line = line.substr(std::string(mark).size());
      break;
    }
  for (const char* inlineMark : {"**", "__", "!!"}) {
    std::size_t at;
    while ((at = line.find(inlineMark)) != std::string::npos) line.erase(at, 2);
  }
  std::vector<std::string> out;
  // The cells of a table row are looked up one by one: "| a | b |" gives "a" and "b". Blank cells
  // are dropped.
  if (line.rfind("|", 0) == 0) {
    std::stringstream cells(line.substr(1));
    std::string cell;
    while (std::getline(cells, cell, '|')) {
      const auto a = cell.find_first_not_of(' ');
      if (a != std::string::npos) out.push_back(cell.substr(a, cell.find_last_not_of(' ') - a + 1));
    }
    return out;
  }
  const auto a = line.find_first_not_of(' ');
  // Rules and image lines carry no text, so they give an empty list and are not looked up.
  if (a != std::string::npos && line != "---" && line.rfind("@image", 0) != 0) out.push_back(line.substr(a));
  return out;
}

// Every document the trainer carries reads back with every line of its
// source: nothing is lost between the source, the RTF writer and our reader.
TEST(LibraryContents, CarriedDocumentsReadBackWhole) {
  int checked = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(VELMARO_ASSETS) / "trainer/library")) {
    const std::string name = entry.path().filename().string();
    // The file name has to begin with the two-digit resource number; stoi throws on a name that
    // does not start with a number.
    const int number = std::stoi(name.substr(0, 2));
    const std::string_view rtf = trainer::res::resource(number);
    ASSERT_FALSE(rtf.empty()) << "resource " << number;
    const std::string plain = ui::rtf::parse(rtf).plainText();
    std::stringstream lines(read(entry.path()));
    std::string line;
    while (std::getline(lines, line))
      for (const std::string& text : textsOf(line))
        EXPECT_NE(plain.find(velmaro::toCp1251(text)), std::string::npos) << name << ": " << text;
    ++checked;
  }
  // Without this count an empty library folder would pass, as the loop would check nothing.
  EXPECT_EQ(checked, 18);
}

// The listing is made from the trainer's own sources at build time.
TEST(LibraryContents, ListingIsOfTheseSources) {
  const ui::rtf::Document listing = ui::rtf::parse(trainer::res::resource(45));
  const std::string plain = listing.plainText();
  EXPECT_NE(plain.find("void TForm1::migalka() {"), std::string::npos);
  EXPECT_NE(plain.find("media.cpp"), std::string::npos);
  std::size_t sourceLines = 0;
  for (const auto& entry : fs::directory_iterator(fs::path(VELMARO_ASSETS) / "../trainer")) {
    const std::string s = read(entry.path());
    if (entry.path().extension() == ".cpp" || entry.path().extension() == ".h")
      sourceLines += std::count(s.begin(), s.end(), '\n');
  }
  // Each source line needs a paragraph of its own in the listing; headings may add more, hence "at
  // least".
  EXPECT_GE(listing.paragraphs.size(), sourceLines);
}

TEST(LibraryContents, WordDocumentsAreCompoundFiles) {
  for (int number = 15; number <= 24; ++number) {
    const std::string_view doc = trainer::res::resource(number);
    // The header of a compound file alone takes 512 bytes, so a document with contents must be
    // larger.
    ASSERT_GT(doc.size(), 512u) << number;
    EXPECT_EQ(doc.substr(0, 8), std::string_view("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8)) << number;
  }
}

TEST(LibraryContents, PhotosAndMusicAreThere) {
  for (int number = 26; number <= 33; ++number)
    EXPECT_EQ(trainer::res::resource(number).substr(0, 2), "\xFF\xD8");
  // A RIFF file has its tag at 0, a size at 4, the form type RMID at 8, the "data" tag at 12 and
  // that chunk's size at 16, so the MIDI header starts at 20.
  for (int number = 42; number <= 44; ++number) {
    const std::string_view rmi = trainer::res::resource(number);
    EXPECT_EQ(rmi.substr(0, 4), "RIFF");
    EXPECT_EQ(rmi.substr(8, 8), "RMIDdata");
    EXPECT_EQ(rmi.substr(20, 4), "MThd");
  }
}

}  // namespace
