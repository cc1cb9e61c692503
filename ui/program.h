#pragma once
// A program of the suite. Creating it creates its forms in their order and
// runs their start-up; destroying it destroys them. The Qt main and the
// scenario player create programs the same way.
#include <memory>

namespace ui {

class Program {
 public:
  virtual ~Program() = default;
};

using ProgramFactory = std::unique_ptr<Program> (*)();

}  // namespace ui
