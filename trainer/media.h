#pragma once
// The media folder of a test: pictures and sounds named in its questions
// lie beside the test file in a folder named after it with "baz" in place
// of the extension.
#include <optional>
#include <string>

namespace trainer {

// The path up to and including the dot of its first ".dat" (or, without
// one, of its first ".txt"), followed by "baz"; nothing for a path with
// neither (case-sensitive).
std::optional<std::string> bazpapka(const std::string& testPath);

}  // namespace trainer
