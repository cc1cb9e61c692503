#pragma once
// The learning platform's XML export: <quiz> holding <question type="...">
// elements, texts as HTML (or plain text) in <text>, the question's own
// files as base64 in <file> beside the text, a category question naming
// the bank.
#include <string>
#include <string_view>

#include "convert/bank.h"

namespace convert {

// A document that is no XML or no <quiz> leaves the bank unreadable.
Bank readMoodleXml(std::string_view text);

// A bank as the platform's XML (UTF-8): a multiple-choice question with one
// right answer, a typed-answer question as a short answer compared without
// regard to case; a question's file goes with it, a picture shown in its
// text.
std::string writeMoodleXml(const Bank& bank);

// Base64 as the platform writes its files (padding "=", no line breaks on
// writing; blanks and line breaks passed over on reading). Reading fails on
// any other character.
std::string toBase64(std::string_view bytes);
bool fromBase64(std::string_view text, std::string& bytes);

}  // namespace convert
