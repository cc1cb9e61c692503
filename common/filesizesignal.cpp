/*
 * Sets the disposition of SIGXFSZ for the whole process.
 */
#include "common/filesizesignal.h"

#include <csignal>

namespace velmaro {

void ignoreFileSizeSignal() { std::signal(SIGXFSZ, SIG_IGN); }

}  // namespace velmaro
