#pragma once
// The trainer's reader and writer of config.cfg in its program folder.
#include <filesystem>
#include <string>

#include "common/config.h"

namespace trainer {

enum class SettingsRead {
  Loaded,
  Missing,    // no config.cfg: start-up shows its message, stops the timers and ends
  BadNumber,  // a switch line missing or not a number: start-up shows why and ends
  BadText,    // a UTF-8 file with a character Windows-1251 lacks: likewise
};

struct SettingsOutcome {
  SettingsRead result = SettingsRead::Loaded;
  std::string message;  // Windows-1251, for the message box
};

std::string missingSettingsMessage();

// Fills `config` from `folder`/config.cfg (ldnasrt in the original). Line 1
// is kept as a verifier: a password in clear is turned into one as it is
// read.
SettingsOutcome readSettings(const std::filesystem::path& folder, velmaro::Config& config);
// Writes the whole configuration back (svnasrt in the original); a failed
// write is not reported (the values stay in memory for the run).
void saveSettings(const std::filesystem::path& folder, const velmaro::Config& config);

}  // namespace trainer
