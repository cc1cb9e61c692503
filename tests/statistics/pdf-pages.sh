#!/bin/sh
# The statistics printout written from the command line: one page a test,
# each naming its test, with the flags of its questions in the text.
#   pdf-pages.sh GRADEBOOK REPORT_FOLDER WORK_DIR
# Exits 77 when poppler-utils (pdfinfo, pdftotext) are not installed.
set -eu
gradebook=$1 reports=$2 work=$3
command -v pdfinfo >/dev/null && command -v pdftotext >/dev/null || exit 77
rm -rf "$work"
mkdir -p "$work"
QT_QPA_PLATFORM=offscreen "$gradebook" --stats "$reports" --pdf "$work/statistics.pdf"
pages=$(pdfinfo "$work/statistics.pdf" | sed -n 's/^Pages: *//p')
[ "$pages" = 3 ] || { echo "pages: $pages, expected 3" >&2; exit 1; }
fail=0
check() {  # page, text
  pdftotext -f "$1" -l "$1" -layout "$work/statistics.pdf" "$work/page.txt"
  grep -qF "$2" "$work/page.txt" || { echo "page $1 lacks: $2" >&2; fail=1; }
}
check 1 "Алгебра"
check 1 "Попыток: 4. Средний балл: 1,50."
check 1 "сильные ошибаются чаще слабых"
check 1 "Сколько сторон у квадрата?"
check 2 "Физика"
check 2 "почти все ошибаются"
check 3 "Тест из настроек (без названия)"
check 3 "Отчеты без строки названия"
exit $fail
