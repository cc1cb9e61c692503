#pragma once
// The picture a question names, read from the media folder, where a student
// may have put anything under its name.
#include <filesystem>

#include "ui/picture.h"

namespace trainer {

// A question's picture: a regular file no larger than any file the
// programs read (kMaxReadBytes), opened so that a pipe or device under its
// name never blocks, and decoded with its size checked before any memory
// is taken for it. Throws velmaro::UserError with the reason in Russian,
// naming the file.
ui::Picture loadQuestionPicture(const std::filesystem::path& file);

}  // namespace trainer
