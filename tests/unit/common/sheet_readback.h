#pragma once
// Reading an exported workbook back in tests: the members of the .xlsx zip
// through the unzip command, the sheet name, the column widths, the cells
// with their texts and whether each is bold; and a failure injected into
// the writing.
#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <string>
#include <vector>

#include "common/sheet.h"

namespace velmaro::testing {

// Makes the writing of table row `failing` (from 0) fail with `why`, as if
// the spreadsheet library refused it, for as long as it lives.
struct InjectedRowFault {
  InjectedRowFault(std::size_t failing, std::string why) {
    setSheetRowFault(
        [failing, why](std::size_t row) { return row == failing ? Status::failure(why) : Status(); });
  }
  ~InjectedRowFault() { setSheetRowFault(nullptr); }
  InjectedRowFault(const InjectedRowFault&) = delete;
  InjectedRowFault& operator=(const InjectedRowFault&) = delete;
};
// One member of the workbook's zip, through the unzip command.
inline std::string member(const std::filesystem::path& book, const std::string& name) {
  std::string command = "unzip -p '" + book.string() + "' '" + name + "'";
  std::FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return {};
  std::string out;
  char buf[4096];
  std::size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, pipe)) > 0) out.append(buf, n);
  pclose(pipe);
  return out;
}

inline std::string unescape(std::string s) {
  const std::pair<std::string, std::string> entities[] = {
      {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
  for (const auto& [from, to] : entities)
    for (std::size_t p; (p = s.find(from)) != std::string::npos;) s.replace(p, from.size(), to);
  return s;
}

// The workbook as the tests look at it: cells by reference ("B2") with
// their UTF-8 text, and the style index of each cell.
struct Sheet {
  std::string sheetName;
  std::map<int, std::string> widths;  // column number -> width attribute
  std::map<std::string, std::string> cells;
  std::map<std::string, bool> numeric;
  std::map<std::string, int> style;
  std::vector<bool> boldXf;  // per cell format: is its font bold
};

inline Sheet readBack(const std::filesystem::path& book) {
  Sheet s;
  std::smatch m;
  std::string workbook = member(book, "xl/workbook.xml");
  if (std::regex_search(workbook, m, std::regex("<sheet name=\"([^\"]*)\""))) s.sheetName = unescape(m[1]);

  std::vector<std::string> shared;
  std::string strings = member(book, "xl/sharedStrings.xml");
  std::regex si("<si><t(?: xml:space=\"preserve\")?>([^<]*)</t></si>");
  for (auto it = std::sregex_iterator(strings.begin(), strings.end(), si); it != std::sregex_iterator(); ++it)
    shared.push_back(unescape((*it)[1]));

  std::string styles = member(book, "xl/styles.xml");
  std::vector<bool> boldFont;
  std::regex font("<font>(.*?)</font>");
  for (auto it = std::sregex_iterator(styles.begin(), styles.end(), font); it != std::sregex_iterator(); ++it)
    boldFont.push_back((*it)[1].str().find("<b/>") != std::string::npos);
  std::string xfs;
  if (std::regex_search(styles, m, std::regex("<cellXfs[^>]*>(.*?)</cellXfs>"))) xfs = m[1];
  std::regex xf("<xf [^>]*fontId=\"(\\d+)\"");
  for (auto it = std::sregex_iterator(xfs.begin(), xfs.end(), xf); it != std::sregex_iterator(); ++it) {
    auto id = static_cast<std::size_t>(std::stoi((*it)[1]));
    s.boldXf.push_back(id < boldFont.size() && boldFont[id]);
  }

  std::string sheet = member(book, "xl/worksheets/sheet1.xml");
  std::regex col("<col min=\"(\\d+)\" max=\"(\\d+)\" width=\"([^\"]+)\"");
  for (auto it = std::sregex_iterator(sheet.begin(), sheet.end(), col); it != std::sregex_iterator(); ++it)
    for (int c = std::stoi((*it)[1]); c <= std::stoi((*it)[2]); ++c) s.widths[c] = (*it)[3];
  std::regex cell("<c r=\"([A-Z]+\\d+)\"([^>]*)><v>([^<]*)</v></c>");
  for (auto it = std::sregex_iterator(sheet.begin(), sheet.end(), cell); it != std::sregex_iterator(); ++it) {
    std::string ref = (*it)[1], attrs = (*it)[2], v = (*it)[3];
    bool isString = attrs.find("t=\"s\"") != std::string::npos;
    s.cells[ref] = isString ? shared.at(static_cast<std::size_t>(std::stoi(v))) : v;
    s.numeric[ref] = !isString;
    std::smatch sm;
    s.style[ref] = std::regex_search(attrs, sm, std::regex("s=\"(\\d+)\"")) ? std::stoi(sm[1]) : 0;
  }
  return s;
}

inline bool isBold(const Sheet& s, const std::string& ref) {
  auto i = static_cast<std::size_t>(s.style.at(ref));
  return i < s.boldXf.size() && s.boldXf[i];
}

}  // namespace velmaro::testing
