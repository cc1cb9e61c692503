#!/usr/bin/env bash
# The carried Word documents open in LibreOffice and give their text: each
# .doc converted to plain text holds every heading of its source. Skipped
# (77) where LibreOffice is missing, and unless VELMARO_SOFFICE_TEST=1, for
# one conversion of all of them takes a minute on a busy machine.
set -euo pipefail
words=$1
if [ "${VELMARO_SOFFICE_TEST:-}" != 1 ] || ! command -v soffice >/dev/null; then
  echo "skipped: set VELMARO_SOFFICE_TEST=1 with LibreOffice installed"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
soffice -env:UserInstallation="file://$work/profile" --headless --convert-to txt:Text \
  --outdir "$work" "$words"/*.doc >/dev/null 2>&1
status=0
for source in "$words"/*.mark; do
  name=$(basename "$source" .mark)
  text="$work/$name.txt"
  if [ ! -s "$text" ]; then
    echo "$name.doc: no text came out"
    status=1
    continue
  fi
  # Headings, centred lines and table cells of the source, without marks.
  while IFS= read -r line; do
    [ -n "$line" ] || continue
    grep -qF -- "$line" "$text" || { echo "$name.doc lacks: $line"; status=1; }
  done < <(sed -n -e 's/^#* //p' -e 's/^> //p' "$source")
done
[ $status -eq 0 ] && echo "all Word documents open and hold their text"
exit $status
