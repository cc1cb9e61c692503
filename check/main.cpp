// velmaro-check FILE...: checks teachers' test files as the trainer reads
// them and reports every finding with its line. It never writes anything.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "check/findings.h"
#include "check/report.h"
#include "common/commandline.h"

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

// A line on the output; false when it could not be written (a full disk,
// a closed pipe): the check then ends, as its result would be lost.
bool say(const std::string& line) {
  return std::fputs(line.c_str(), stdout) >= 0 && std::fputc('\n', stdout) != EOF;
}

int outputLost() {
  const int err = errno;
  std::fprintf(stderr, "velmaro-check: не удалось вывести результат проверки: %s\n", std::strerror(err));
  return kUnreadable;
}

}  // namespace

int main(int argc, char** argv) {
  velmaro::startConsoleTool();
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
      if (!say(check::unreadableLine(file, checked.status.error()))) return outputLost();
      status = kUnreadable;
      continue;
    }
    for (const check::Finding& f : checked.value.findings)
      if (!say(check::findingLine(file, f))) return outputLost();
    if (!say(check::summaryLine(file, checked.value))) return outputLost();
    if (checked.value.hasErrors() && status == kClean) status = kErrors;
  }
  if (std::fflush(stdout) != 0) return outputLost();
  return status;
}
