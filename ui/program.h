#pragma once
// A program of the suite, made in three steps that every program follows:
//   1. its members build the windows, in their creation order;
//   2. connect() ties the windows' events to what answers them;
//   3. start() runs the start-up, with every window built and connected.
// makeProgram() is the one place those steps run, for the Qt main, the
// scenario player and the tests alike. Destroying the program destroys its
// windows.
#include <memory>

namespace ui {

class Program {
 public:
  virtual ~Program() = default;

 protected:
  virtual void connect() = 0;
  virtual void start() = 0;

  template <class P>
  friend std::unique_ptr<Program> makeProgram();
};

template <class P>
std::unique_ptr<Program> makeProgram() {
  auto program = std::make_unique<P>();
  Program& steps = *program;
  steps.connect();
  steps.start();
  return program;
}

using ProgramFactory = std::unique_ptr<Program> (*)();

}  // namespace ui
