#!/usr/bin/env bash
# Test names are how `ctest -R` picks a case and how CI follows one from run
# to run, so they must read well and stay the same:
#   check-test-names.sh CTEST BUILD_DIR TEST_PROGRAM...
# Each GoogleTest program lists its tests twice; the two listings must agree,
# hold no memory dump ("N-byte object <...>", what GoogleTest prints of a
# value it cannot print otherwise) and name every suite, test and case with
# letters, digits and underscores only, a case by more than its number.
# `ctest -N` must also give one listing twice, without a dump, and hold every
# listed test by the same name.
set -euo pipefail
if [ $# -lt 3 ]; then
  echo "usage: check-test-names.sh CTEST BUILD_DIR TEST_PROGRAM..." >&2
  exit 2
fi
ctest=$1 build=$2
shift 2
work=$(mktemp -d)
mkdir "$work/lists"
trap 'rm -rf "$work"' EXIT
status=0
fail() {
  echo "$*"
  status=1
}
# At most five lines of what was found, each cut to a readable width; all
# of it is read, so what writes it is never cut off (pipefail would hide
# the finding).
some() { awk 'NR <= 5' | cut -c1-200 | grep .; }

# GoogleTest's listing: a "Suite." line, then its "  Test" lines, any of
# them followed by a "  # GetParam() = ..." comment; prints Suite.Test.
full_names() {
  awk '/^[^ ]/ { suite = $1; next } { print suite $1 }' "$1"
}

for program in "$@"; do
  name=$(basename "$program")
  "$program" --gtest_list_tests >"$work/$name.1"
  "$program" --gtest_list_tests >"$work/$name.2"
  if ! diff -u "$work/$name.1" "$work/$name.2" >"$work/$name.diff"; then
    fail "$name: the two listings differ:"
    some <"$work/$name.diff"
  fi
  if grep -n "byte object" "$work/$name.1" | some; then
    fail "$name: a memory dump in the listing (give the parameter type a PrintTo)"
  fi
  full_names "$work/$name.1" >"$work/$name.names"
  if grep -vE '^([A-Za-z0-9_]+/)?[A-Za-z0-9_]+\.[A-Za-z0-9_]+(/[A-Za-z0-9_]+)?$' "$work/$name.names" | some; then
    fail "$name: a name with other than letters, digits and underscores (give the cases a name generator)"
  fi
  if grep -E '/[0-9]+$' "$work/$name.names" | some; then
    fail "$name: cases known by their number only (give the cases a name generator)"
  fi
  cat "$work/$name.names" >>"$work/listed"
done

# ctest writes a log into the folder it lists, even with -N, and this check
# runs inside a ctest run on the same build: it lists a copy of the build's
# test lists (they name the programs and discovered tests by full path), so
# the running ctest's log stays whole.
(cd "$build" && find . -name CTestTestfile.cmake -exec cp --parents {} "$work/lists" \;)
"$ctest" --test-dir "$work/lists" -N >"$work/ctest.1"
"$ctest" --test-dir "$work/lists" -N >"$work/ctest.2"
if ! diff -u "$work/ctest.1" "$work/ctest.2" >"$work/ctest.diff"; then
  fail "ctest -N: the two listings differ:"
  some <"$work/ctest.diff"
fi
if grep -n "byte object" "$work/ctest.1" | some; then
  fail "ctest -N: a memory dump in a test's name"
fi
sed -nE 's/^ *Test +#[0-9]+: //p' "$work/ctest.1" | sort >"$work/ctest.names"
sort "$work/listed" >"$work/listed.sorted"
if comm -23 "$work/listed.sorted" "$work/ctest.names" | some; then
  fail "ctest -N: the tests above are listed by their programs but not by ctest under the same name (rebuild, or look at how the tests are discovered)"
fi

[ "$status" -eq 0 ] && echo "$(wc -l <"$work/listed") test names, stable and readable"
exit "$status"
