#!/usr/bin/env bash
# The carried Word documents open in LibreOffice and give their text: each
# .doc converted to plain text holds every heading of its source.
#   check-docs.sh SOURCE.mark DOC [SOURCE.mark DOC ...]
# Skipped (77) where LibreOffice is missing, and unless VELMARO_SOFFICE_TEST=1,
# for one conversion of all of them takes a minute on a busy machine.
set -euo pipefail
if [ "${VELMARO_SOFFICE_TEST:-}" != 1 ] || ! command -v soffice >/dev/null; then
  echo "skipped: set VELMARO_SOFFICE_TEST=1 with LibreOffice installed"
  exit 77
fi
if [ $# -eq 0 ] || [ $(($# % 2)) -ne 0 ]; then
  echo "usage: check-docs.sh SOURCE.mark DOC [SOURCE.mark DOC ...]" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
sources=() docs=()
while [ $# -gt 0 ]; do
  sources+=("$1") docs+=("$2")
  shift 2
done
soffice -env:UserInstallation="file://$work/profile" --headless --convert-to txt:Text \
  --outdir "$work" "${docs[@]}" >/dev/null 2>&1
status=0
for i in "${!docs[@]}"; do
  source=${sources[i]} name=$(basename "${docs[i]}" .doc)
  text="$work/$name.txt"
  if [ ! -s "$text" ]; then
    echo "$name.doc: no text came out"
    status=1
    continue
  fi
  # Headings and centred lines of the source, without their marks.
  while IFS= read -r line; do
    [ -n "$line" ] || continue
    grep -qF -- "$line" "$text" || { echo "$name.doc lacks: $line"; status=1; }
  done < <(sed -n -e 's/^#\{1,\} //p' -e 's/^> //p' "$source")
done
[ $status -eq 0 ] && echo "all Word documents open and hold their text"
exit $status
