#pragma once
// How a routine that may fail on the file system or on bad content ended.
// A failure carries its reason as Windows-1251 text, ready for an error box;
// callers that report in their own words just test the flag. Nothing here
// throws for such expected failures, and no outcome can be dropped unseen:
// both types are [[nodiscard]], so a caller that means to pass over a
// failure says so with `(void)` and a comment saying why.
//
// Where callers act on the kind of failure (a file missing or a file
// damaged), the routine names the kinds in an enum of its own and gives the
// failure one of them; `is()` asks for it. One shape for every outcome: a
// Status, or a Result holding a value beside its Status.
#include <string>
#include <type_traits>
#include <typeinfo>
#include <utility>

namespace velmaro {

class [[nodiscard]] Status {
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
  // A failure of the kind `kind`, an enumerator of the failing routine's
  // own enum of kinds.
  template <class Kind>
  requires std::is_enum_v<Kind>
  static Status failure(Kind kind, std::string reason, int code = 0) {
    Status s = failure(std::move(reason), code);
    s.kindType_ = &typeid(Kind);
    s.kind_ = static_cast<long long>(kind);
    return s;
  }

  bool ok() const { return ok_; }
  explicit operator bool() const { return ok_; }
  // Empty on success.
  const std::string& error() const { return error_; }
  int code() const { return code_; }
  // A failure of the kind `kind`: false on success, for a failure of no
  // kind and for one of another kind (of the same enum or another).
  template <class Kind>
  requires std::is_enum_v<Kind>
  bool is(Kind kind) const {
    return !ok_ && kindType_ != nullptr && *kindType_ == typeid(Kind) &&
           kind_ == static_cast<long long>(kind);
  }

 private:
  bool ok_ = true;
  std::string error_;
  int code_ = 0;
  const std::type_info* kindType_ = nullptr;  // the enum of the kind; none when null
  long long kind_ = 0;
};

// A value, or the reason it could not be had. Where a routine says so, the
// value holds what was had up to a failure (the lines of a file read before
// a bad one, say).
template <class T>
struct [[nodiscard]] Result {
  T value{};
  Status status;
  bool ok() const { return status.ok(); }
  explicit operator bool() const { return status.ok(); }
};

}  // namespace velmaro
