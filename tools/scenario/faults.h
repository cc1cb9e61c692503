#pragma once
// Faults of the file system that a script puts under a program: what a
// network share does that a local disk does not. They go in through the
// file-call seam of common/, so the program's own saves meet them.
#include <optional>
#include <string>
#include <vector>

#include "common/filecalls.h"

namespace scenario {

// The file calls for the words after "fault":
//   rename-over EPERM|EEXIST|EACCES  a rename onto an existing name is refused
//   busy N|always                    the next N renames (or every one) answer EBUSY
//   list NAME                        every reading of a folder named NAME (its last
//                                    part) gives all its names, then fails with EIO,
//                                    as a share whose connection drops at the end
//   delete NAME                      removing or moving away an entry named NAME, in
//                                    any folder, is refused with EBUSY (in use)
//   file-size BYTES                  no file this process writes may grow beyond BYTES
//                                    (the system's limit, as ulimit -f sets it): a write
//                                    beyond fails with EFBIG and the system sends SIGXFSZ;
//                                    the player, its own copies included, meets it too
//   none                             the system's own calls
// Every kind but file-size lifts a size limit set before. Retries wait no
// real time. Nothing (and `error` set) for other words.
std::optional<velmaro::FileCalls> faultCalls(const std::vector<std::string>& words, std::string& error);

}  // namespace scenario
