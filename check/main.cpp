// velmaro-check FILE...: checks teachers' test files as the trainer reads
// them and reports every finding with its line. It never writes anything.
#include <cstdio>
#include <string>
#include <vector>

#include "check/findings.h"
#include "check/report.h"
#include "common/commandline.h"
#include "common/filesizesignal.h"

namespace {

constexpr int kClean = 0;
constexpr int kErrors = 1;
constexpr int kUnreadable = 2;  // also a wrong call

const velmaro::ProgramUsage kUsage{
    .command = "velmaro-check",
    .description =
        "Проверяет файлы тестов Velmaro, обычные (*.txt) и закодированные (*.dat), так, как их\n"
        "читает тренажёр, и сообщает о каждой находке строкой\n"
        "  ФАЙЛ:СТРОКА: ошибка: текст        (тренажёр не загрузит тест или на вопрос нельзя ответить)\n"
        "  ФАЙЛ:СТРОКА: предупреждение: текст\n"
        "и итогом по каждому файлу. Ничего не записывает.\n"
        "Код выхода: 0 — ошибок нет, 1 — есть ошибки, 2 — файл не прочитан или неверный вызов.\n",
    .programFolder = false,
    .qtOptions = false,
    .operands = "ФАЙЛ..."};

void say(const std::string& line) {
  std::fputs(line.c_str(), stdout);
  std::fputc('\n', stdout);
}

}  // namespace

int main(int argc, char** argv) {
  velmaro::ignoreFileSizeSignal();
  const velmaro::CommandLine line = velmaro::readCommandLine(argc, argv, kUsage);
  if (line.exitCode) return *line.exitCode;
  const std::vector<std::string>& files = line.operands;
  if (files.empty()) {
    std::fputs(velmaro::helpText(kUsage).c_str(), stderr);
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
