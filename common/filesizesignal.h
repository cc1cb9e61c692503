#pragma once
// A write beyond the file-size limit of the process (ulimit -f, a quota
// set as a limit) makes the system send SIGXFSZ, whose default ends the
// program at once: a half-written temporary file stays behind and nothing
// is said. Every program ignores it, so that the write fails with EFBIG
// and takes the path of any other failed write (the temporary file is
// removed, the old file stays, the error is shown).
namespace velmaro {

// Called first thing in every program's main().
void ignoreFileSizeSignal();

}  // namespace velmaro
