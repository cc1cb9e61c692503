#pragma once
// Pictures and sounds named in a question. A question points to its file in
// its own words, such as: См. файл "pauk.jpg"; the file lies in the media
// folder beside the test, named after it with "baz" in place of the
// extension.
#include <optional>
#include <string>
#include <string_view>

namespace trainer {

// The path up to and including the dot of its first ".dat" (or, without
// one, of its first ".txt"), followed by "baz"; nothing for a path with
// neither (case-sensitive).
std::optional<std::string> bazpapka(const std::string& testPath);

// What the search for a file reference in a question text found. The text
// refers to a file when it holds "См" and "файл" (case-sensitive); from the
// first "файл" on it holds at least two double quotes; the first of them
// comes after the first "См"; and the last of them lies at least six
// characters after the first, so the name between has five characters or
// more. The name is everything between the first and the last of these
// quotes (quotes in between belong to it).
enum class MediaSearch {
  Found,
  NoSm,           // no "См" in the text
  NoFail,         // no "файл" in the text
  TooFewQuotes,   // fewer than two double quotes from "файл" on
  QuoteBeforeSm,  // the first quote after "файл" comes before "См"
  ShortName,      // fewer than five characters between the quotes
};

struct MediaReference {
  MediaSearch result = MediaSearch::NoSm;
  std::string name;  // NMmedia when found (Windows-1251, as written)
};

MediaReference findMediaReference(std::string_view text);

// The kind of a named file, by what its name holds, each check overriding
// the one before: ".mid", ".wav" or ".mp3" make a sound, then ".jpg",
// ".JPG", ".bmp" or ".BMP" a picture; anything else is handed to the
// system to open. Substrings, case-sensitive as written.
enum class MediaKind { Other, Sound, Picture };
MediaKind mediaKind(std::string_view name);

}  // namespace trainer
