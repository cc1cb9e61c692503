// velmaro-convert IN -o OUT: question banks of the learning platform (GIFT,
// Aiken, its XML) into Velmaro tests and back, telling every question that
// could not be carried with its line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/commandline.h"
#include "common/format.h"
#include "convert/convert.h"

namespace {

// Serves both for a bad command line and for a result that could not be written to stdout; the
// usage text promises callers code 2 for these, so the two must change together.
constexpr int kWrongCall = 2;

// The option names here are repeated as plain strings in main, which looks them up through has()
// and value(); renaming one means changing both places.
const velmaro::ProgramUsage kUsage{
    .command = "velmaro-convert",
    .description =
        "Переносит вопросы банка учебной платформы в тест Velmaro и обратно:\n"
        "  velmaro-convert БАНК.gift|БАНК.txt|БАНК.xml -o ТЕСТ.txt   банк (GIFT, Aiken, XML платформы) в "
        "тест\n"
        "  velmaro-convert ТЕСТ.txt|ТЕСТ.dat -o БАНК.gift|БАНК.txt|БАНК.xml   тест в банк\n"
        "Каждый пропущенный вопрос назван строкой ФАЙЛ:СТРОКА: предупреждение: причина.\n"
        "Код выхода: 0 — перенесено всё, 1 — что-то пропущено, 2 — файл не прочитан или не записан,\n"
        "неверный вызов.\n",
    .programFolder = false,
    .qtOptions = false,
    .operands = "ФАЙЛ",
    .options = {
        {"-o", "ФАЙЛ", "куда записать тест или банк (обязателен)"},
        {"--from", "ФОРМАТ", "gift, aiken или moodle-xml: формат банка, если его не узнать по содержимому"},
        {"--to", "ФОРМАТ", "gift, aiken или moodle-xml: формат банка, если его не узнать по имени"},
        {"--title", "НАЗВАНИЕ", "название теста (иначе категория банка или имя файла)"},
        {"--grade3", "N", "правильных ответов для оценки 3 (иначе 50 % вопросов, с округлением вверх)"},
        {"--grade4", "N", "правильных ответов для оценки 4 (иначе 70 %)"},
        {"--grade5", "N", "правильных ответов для оценки 5 (иначе 90 %)"},
        {"--minutes", "M", "время на тест в минутах (иначе минута на вопрос)"},
        {"--utf8", "", "тест в UTF-8 с концами строк LF (иначе Windows-1251 с CR LF)"},
    }};

// Returns the exit code along with printing, so main can leave with a single return statement.
int wrongCall(const std::string& why) {
  std::fprintf(stderr, "velmaro-convert: %s\nПодробнее: velmaro-convert --help\n", why.c_str());
  return kWrongCall;
}

}  // namespace

int main(int argc, char** argv) {
  velmaro::startConsoleTool();
  const velmaro::CommandLine line = velmaro::readCommandLine(argc, argv, kUsage);
  // A set exitCode means reading the command line has already settled the run, so its value is
  // passed on and no conversion starts.
  if (line.exitCode) return *line.exitCode;

  convert::Request r;
  if (line.operands.size() != 1)
    return wrongCall(line.operands.empty() ? "не задан файл банка или теста"
                                           : "файл банка или теста один, второй задают ключом -o");
  r.input = line.operands[0];
  r.output = line.value("-o");
  if (r.output.empty()) return wrongCall("не задан ключ -o ФАЙЛ");
  for (const char* option : {"--from", "--to"}) {
    if (!line.has(option)) continue;
    // The result is kept as an optional: a name that is not known ends the run here, and an option
    // not given leaves r.from or r.to as it was.
    const auto f = convert::formatNamed(line.value(option));
    if (!f) return wrongCall("неизвестный формат «" + line.value(option) + "» (gift, aiken, moodle-xml)");
    (std::string(option) == "--from" ? r.from : r.to) = f;
  }
  r.test.title = line.value("--title");
  for (const char* option : {"--grade3", "--grade4", "--grade5"}) {
    if (!line.has(option)) continue;
    const auto n = velmaro::parseInt(line.value(option));
    // Zero is accepted as a threshold. The digit that tells the three options apart is at index 7:
    // in "--grade3" the two dashes and "grade" take indexes 0 to 6.
    if (!n || *n < 0)
      return wrongCall(std::string(option) + ": нужно целое число не меньше 0, а не «" + line.value(option) +
                       "»");
    (option[7] == '3' ? r.test.grade3 : option[7] == '4' ? r.test.grade4 : r.test.grade5) = *n;
  }
  if (line.has("--minutes")) {
    const auto m = velmaro::parseReal(line.value("--minutes"));
    // Written as !(*m > 0) rather than *m <= 0 so that a NaN is refused too, since every
    // comparison with NaN is false.
    if (!m || !(*m > 0) || *m > 24 * 60)
      return wrongCall("--minutes: нужно число больше 0 и не больше 1440, а не «" + line.value("--minutes") +
                       "»");
    r.test.minutes = *m;
  }
  r.utf8 = line.has("--utf8");

  const convert::Conversion c = convert::run(r);
  // The loop stops at the first failed write; the flush below also catches errors that show up
  // only when buffered output is really written, such as on a full disk.
  for (const std::string& text : c.lines)
    if (std::fputs(text.c_str(), stdout) < 0 || std::fputc('\n', stdout) == EOF) break;
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "velmaro-convert: не удалось вывести итог: %s\n", std::strerror(errno));
    return kWrongCall;
  }
  // The numeric values of the outcome enum are the program's exit codes, so renumbering them
  // changes what scripts see.
  return static_cast<int>(c.outcome);
}
