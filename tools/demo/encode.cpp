// velmaro-encode SOURCE TARGET
// Writes the scrambled copy of a plain test file, as the trainer's encode
// command does. Paths are given as the shell gives them (UTF-8).
#include <cstdio>

#include "common/cp1251.h"
#include "trainer/testfile.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: velmaro-encode SOURCE TARGET\n");
    return 2;
  }
  const velmaro::Status done = trainer::koder(velmaro::toCp1251(argv[1]), velmaro::toCp1251(argv[2]));
  if (!done) {
    std::fprintf(stderr, "%s\n", velmaro::toUtf8(done.error()).c_str());
    return 1;
  }
  return 0;
}
