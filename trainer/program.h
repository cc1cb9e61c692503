#pragma once
#include <memory>

#include "ui/program.h"

namespace trainer {

// Creates the trainer's windows and runs its start-up.
std::unique_ptr<ui::Program> createProgram();

}  // namespace trainer
