// velmaro-check FILE...: checks teachers' test files as the trainer reads
// them and reports every finding with its line. It never writes anything.
#include <cstdio>
#include <string>
#include <vector>

#include "check/findings.h"
#include "check/report.h"
#include "common/filesizesignal.h"

namespace {

constexpr int kClean = 0;
constexpr int kErrors = 1;
constexpr int kUnreadable = 2;  // also a wrong call

const char kUsage[] =
    "Использование: velmaro-check ФАЙЛ...\n"
    "Проверяет файлы тестов Velmaro, обычные (*.txt) и закодированные (*.dat), так, как их\n"
    "читает тренажёр, и сообщает о каждой находке строкой\n"
    "  ФАЙЛ:СТРОКА: ошибка: текст        (тренажёр не загрузит тест или на вопрос нельзя ответить)\n"
    "  ФАЙЛ:СТРОКА: предупреждение: текст\n"
    "и итогом по каждому файлу. Ничего не записывает.\n"
    "Код выхода: 0 — ошибок нет, 1 — есть ошибки, 2 — файл не прочитан или неверный вызов.\n";

void say(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
}

}  // namespace

int main(int argc, char** argv) {
  velmaro::ignoreFileSizeSignal();
  std::vector<std::string> files;
  bool options = true;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (options && arg == "--") {
      options = false;
    } else if (options && (arg == "--help" || arg == "-h")) {
      std::fputs(kUsage, stdout);
      return kClean;
    } else if (options && arg.size() > 1 && arg[0] == '-') {
      std::fprintf(stderr, "velmaro-check: неизвестный ключ «%s»\n%s", arg.c_str(), kUsage);
      return kUnreadable;
    } else {
      files.push_back(arg);
    }
  }
  if (files.empty()) {
    std::fputs(kUsage, stderr);
    return kUnreadable;
  }

  int status = kClean;
  for (const std::string& file : files) {
    auto checked = check::checkFile(file);
    if (!checked.ok()) {
      say(check::unreadableLine(file, checked.status.error()));
      status = kUnreadable;
      continue;
    }
    for (const check::Finding& f : checked.value.findings) say(check::findingLine(file, f));
    say(check::summaryLine(file, checked.value));
    if (checked.value.hasErrors() && status == kClean) status = kErrors;
  }
  return status;
}
