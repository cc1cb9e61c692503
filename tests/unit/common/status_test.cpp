#include "common/status.h"

#include <gtest/gtest.h>

namespace velmaro {
namespace {

enum class ReadingFailure { Missing, Damaged };
// Another routine's kinds, with the same numbers as ReadingFailure's.
enum class WritingFailure { Lost, Kept };

// A failure answers to its own kind only: not to another kind of its enum,
// not to the kind of the same number in another enum; a success and a
// failure of no kind answer to none.
TEST(Statuses, AFailureIsOfItsOwnKindOnly) {
  const struct {
    const char* what;
    Status status;
    bool missing, damaged, lost;
  } cases[] = {
      {"success", Status(), false, false, false},
      {"failure of no kind", Status::failure("x"), false, false, false},
      {"missing", Status::failure(ReadingFailure::Missing, "x"), true, false, false},
      {"damaged", Status::failure(ReadingFailure::Damaged, "x"), false, true, false},
      {"lost", Status::failure(WritingFailure::Lost, "x"), false, false, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.status.is(ReadingFailure::Missing), c.missing) << c.what;
    EXPECT_EQ(c.status.is(ReadingFailure::Damaged), c.damaged) << c.what;
    EXPECT_EQ(c.status.is(WritingFailure::Lost), c.lost) << c.what;
    EXPECT_FALSE(c.status.is(WritingFailure::Kept)) << c.what;
  }
}

// A failure of a kind is a failure like any other: its reason and the
// system's error number stay, and copies keep the kind.
TEST(Statuses, AKindKeepsTheReasonAndTheErrorNumber) {
  const Status s = Status::failure(ReadingFailure::Damaged, "why", 5);
  EXPECT_FALSE(s.ok());
  EXPECT_FALSE(s);
  EXPECT_EQ(s.error(), "why");
  EXPECT_EQ(s.code(), 5);
  Result<int> r{7, s};
  EXPECT_FALSE(r.ok());
  EXPECT_TRUE(r.status.is(ReadingFailure::Damaged));
  EXPECT_EQ(r.value, 7);
}

}  // namespace
}  // namespace velmaro
