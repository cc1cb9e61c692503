#pragma once
// Outcome of a routine that may fail on the file system or on bad content.
// A failure carries its reason as Windows-1251 text, ready for an error box;
// callers that report in their own words just test the flag. Nothing here
// throws for such expected failures.
#include <string>
#include <utility>

namespace velmaro {

class Status {
 public:
  Status() = default;  // success
  // `code`: the system's error number behind the failure, where there is
  // one (callers that word errors themselves, such as the installer's
  // input/output messages, go by it); 0 otherwise.
  static Status failure(std::string reason, int code = 0) {
    Status s;
    s.ok_ = false;
    s.error_ = std::move(reason);
    s.code_ = code;
    return s;
  }
  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  // Empty on success.
  const std::string& error() const { return error_; }
  int code() const { return code_; }

 private:
  bool ok_ = true;
  std::string error_;
  int code_ = 0;
};

// A value, or the reason it could not be had.
template <class T>
struct Result {
  T value{};
  Status status;
  bool ok() const { return status.ok(); }
  explicit operator bool() const { return status.ok(); }
};

}  // namespace velmaro
