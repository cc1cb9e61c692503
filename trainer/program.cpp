#include "trainer/program.h"

#include "trainer/trainer.h"

namespace trainer {

// Every window exists before the main window's start-up runs; start-up
// itself touches only the main window and the program's state.
Trainer::Trainer() { Form1.FormCreate(); }

std::unique_ptr<ui::Program> createProgram() { return std::make_unique<Trainer>(); }

}  // namespace trainer
