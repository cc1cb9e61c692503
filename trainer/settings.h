#pragma once
// The trainer's reader and writer of config.cfg in its program folder.
#include <filesystem>

#include "common/config.h"
#include "common/status.h"

namespace trainer {

// Fills `config` from `folder`/config.cfg (ldnasrt in the original). Line 1
// is kept as a verifier: a password in clear is turned into one as it is
// read. Fails, with the message start-up shows before it ends, when there
// is no config.cfg, when a switch line is missing or not a number (the
// lines before it are in `config` then), or when a UTF-8 file holds a
// character Windows-1251 lacks.
velmaro::Status readSettings(const std::filesystem::path& folder, velmaro::Config& config);
// Writes the whole configuration back (svnasrt in the original); a failed
// write is not reported (the values stay in memory for the run).
void saveSettings(const std::filesystem::path& folder, const velmaro::Config& config);

}  // namespace trainer
