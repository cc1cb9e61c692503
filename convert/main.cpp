// velmaro-convert IN -o OUT: question banks of the learning platform (GIFT,
// Aiken, its XML) into Velmaro tests and back, telling every question that
// could not be carried with its line.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

#include "common/cp1251.h"
#include "common/filesizesignal.h"
#include "common/format.h"
#include "convert/convert.h"

namespace {

constexpr int kWrongCall = 2;

const char kUsage[] =
    "Использование:\n"
    "  velmaro-convert БАНК.gift|БАНК.txt|БАНК.xml -o ТЕСТ.txt [ключи]   банк вопросов в тест Velmaro\n"
    "  velmaro-convert ТЕСТ.txt|ТЕСТ.dat -o БАНК.gift|БАНК.txt|БАНК.xml    тест Velmaro в банк вопросов\n"
    "Форматы банков: GIFT (*.gift), Aiken (*.txt), XML платформы (*.xml).\n"
    "Ключи:\n"
    "  --from gift|aiken|moodle-xml   формат банка, если его не узнать по содержимому\n"
    "  --to gift|aiken|moodle-xml     формат банка, если его не узнать по имени\n"
    "  --title НАЗВАНИЕ               название теста (иначе категория банка или имя файла)\n"
    "  --grade3 N, --grade4 N, --grade5 N\n"
    "                                 правильных ответов для оценок 3, 4, 5 (иначе 50, 70, 90 %\n"
    "                                 вопросов, с округлением вверх)\n"
    "  --minutes M                    время на тест в минутах (иначе минута на вопрос)\n"
    "  --utf8                         тест в UTF-8 (иначе Windows-1251 с CR LF)\n"
    "Каждый пропущенный вопрос назван строкой ФАЙЛ:СТРОКА: предупреждение: причина.\n"
    "Код выхода: 0 — перенесено всё, 1 — что-то пропущено, 2 — файл не прочитан или не записан,\n"
    "неверный вызов.\n";

int wrongCall(const std::string& why) {
  std::fprintf(stderr, "velmaro-convert: %s\n%s", why.c_str(), kUsage);
  return kWrongCall;
}

}  // namespace

int main(int argc, char** argv) {
  velmaro::ignoreFileSizeSignal();
  convert::Request r;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    auto value = [&](std::string& into) {
      if (i + 1 >= argc) return false;
      into = argv[++i];
      return true;
    };
    std::string v;
    if (arg == "--help" || arg == "-h") {
      std::fputs(kUsage, stdout);
      return std::fflush(stdout) == 0 ? 0 : kWrongCall;
    } else if (arg == "-o" || arg == "--output") {
      if (!value(r.output)) return wrongCall("после -o нужно имя файла");
    } else if (arg == "--from" || arg == "--to") {
      if (!value(v)) return wrongCall("после " + arg + " нужен формат");
      const auto f = convert::formatNamed(v);
      if (!f) return wrongCall("неизвестный формат «" + v + "»");
      (arg == "--from" ? r.from : r.to) = f;
    } else if (arg == "--title") {
      if (!value(r.test.title)) return wrongCall("после --title нужно название");
    } else if (arg == "--grade3" || arg == "--grade4" || arg == "--grade5") {
      if (!value(v)) return wrongCall("после " + arg + " нужно число");
      const auto n = velmaro::parseInt(v);
      if (!n || *n < 0) return wrongCall(arg + ": нужно целое число не меньше 0, а не «" + v + "»");
      (arg == "--grade3" ? r.test.grade3 : arg == "--grade4" ? r.test.grade4 : r.test.grade5) = *n;
    } else if (arg == "--minutes") {
      if (!value(v)) return wrongCall("после --minutes нужно число");
      const auto m = velmaro::parseReal(v);
      if (!m || !(*m > 0) || *m > 24 * 60)
        return wrongCall("--minutes: нужно число больше 0 и не больше 1440, а не «" + v + "»");
      r.test.minutes = *m;
    } else if (arg == "--utf8") {
      r.utf8 = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      return wrongCall("неизвестный ключ «" + arg + "»");
    } else if (r.input.empty()) {
      r.input = arg;
    } else {
      return wrongCall("лишний файл «" + arg + "»: файл банка или теста один, второй задают ключом -o");
    }
  }
  if (r.input.empty() || r.output.empty())
    return wrongCall(r.input.empty() ? "не задан файл" : "не задан ключ -o ФАЙЛ");

  const convert::Conversion c = convert::run(r);
  for (const std::string& line : c.lines) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
  }
  if (std::fflush(stdout) != 0 || std::ferror(stdout)) {
    std::fprintf(stderr, "velmaro-convert: вывод не записан: %s\n", std::strerror(errno));
    return kWrongCall;
  }
  return static_cast<int>(c.outcome);
}
