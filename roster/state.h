#pragma once
// The program-wide state of the roster manager, shared by its windows.
#include <optional>
#include <string>

namespace roster {

struct State {
  // Line 1 of config.cfg as read at start-up (a verifier or a clear
  // password); none when the file could not be read or is empty, and then
  // no text unlocks the editing.
  std::optional<std::string> parol;
};

}  // namespace roster
