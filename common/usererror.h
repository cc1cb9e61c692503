#pragma once
// An expected failure that ends an event handler: the window layer's
// dispatcher shows its message (Windows-1251) in the error box and the
// program goes on, with whatever the handler did before kept. The one way
// such a failure travels up; below the handlers, failures are statuses.
#include <stdexcept>
#include <string>

#include "common/status.h"

namespace velmaro {

class UserError : public std::runtime_error {
 public:
  explicit UserError(const std::string& message) : std::runtime_error(message) {}
  // The reason as Windows-1251 text.
  std::string message() const { return what(); }
};

// Ends the handler with the status's reason when it is a failure.
inline void failIf(const Status& s) {
  if (!s) throw UserError(s.error());
}

}  // namespace velmaro
