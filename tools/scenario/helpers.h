#pragma once
// What the verbs share: words written back as a script writes them, words
// read as numbers, files read by the player itself.
#include <filesystem>
#include <string>

namespace scenario {

// The text in double quotes, with \" \\ and \n as a script writes them.
std::string quote(const std::string& text);

// The whole word as a number; `ok` false when it is not one.
int toInt(const std::string& word, bool& ok);

// A file's bytes as the player reads them (scripts, fixtures, what a program
// wrote): past the file-call seam, so that the faults a script puts under
// the program never reach the player's own reads.
std::string readAll(const std::filesystem::path& path, bool& ok);

}  // namespace scenario
