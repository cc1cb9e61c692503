#pragma once
// The checker's output: one line per finding in the form compilers use,
// FILE:LINE: ошибка|предупреждение: text, so editors and terminals can jump
// to it, then a summary of the file. Everything comes out in UTF-8.
#include <string>

#include "check/findings.h"

namespace check {

// `file` is the name as the user gave it (the system's bytes).
std::string findingLine(const std::string& file, const Finding& finding);
std::string summaryLine(const std::string& file, const CheckedTest& test);
// A file that could not be read; `reason` is Windows-1251.
std::string unreadableLine(const std::string& file, const std::string& reason);

}  // namespace check
