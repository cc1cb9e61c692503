#pragma once
// A top-level window. Forms are created once when the program starts and are
// shown and hidden afterwards; `showModal` runs a nested event loop until the
// form closes, and timers keep ticking inside it.
#include <functional>
#include <vector>

#include "ui/control.h"
#include "ui/picture.h"

namespace ui {

// ToolWindow: a small title bar with only the close box, no taskbar entry.
enum class BorderStyle { Sizeable, Single, Dialog, ToolWindow };

class Form : public Control {
 public:
  explicit Form(std::string name);
  ~Form() override;
  const char* kindName() const override { return "Form"; }

  // Client area size: the form's width and height are those of its inside.
  void setClientSize(int width, int height) { setBounds(left(), top(), width, height); }
  BorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(BorderStyle s) { borderStyle_ = s; }
  // The title bar's boxes; the close box always stays.
  bool minimizeBox() const { return minimizeBox_; }
  bool maximizeBox() const { return maximizeBox_; }
  void setBorderIcons(bool minimize, bool maximize) {
    minimizeBox_ = minimize;
    maximizeBox_ = maximize;
  }

  // Shows the form without waiting.
  void showForm();
  // Shows the form and waits in a nested event loop until it closes. Unless
  // a control of the form holds the focus already, the first control in
  // reading order that takes the focus gets it, so typing goes somewhere.
  void showModal();
  bool modal() const { return modal_; }
  // The close box: the close query may refuse, otherwise `onClose` runs and
  // the form is hidden; the main form's close ends the program.
  void close();
  // The focused control of this form, or none: key presses then go to the
  // form itself.
  Control* activeControl() const { return active_; }

  std::function<void()> onActivate;
  std::function<void()> onShow;
  std::function<void()> onClose;
  std::function<void(bool& canClose)> onCloseQuery;
  std::function<void(char& key)> onKeyPress;

  // A key press that the window receives: the focused control takes it if it
  // can. Otherwise Enter presses the default button and Escape the cancel
  // button, where one is usable; what is left goes to the form's own
  // handler, and an Escape still left closes a window other than the main
  // one, as its close box does.
  void userKeyPress(char key);
  // Tab (forward) and Shift+Tab: the focus moves to the next (previous)
  // control of the Tab order, round the end.
  void userTab(bool forward);
  // A moving key for the focused control; false when nothing took it.
  bool userMoveKey(MoveKey key);
  // The controls the focus may rest on now, in reading order: top to
  // bottom, then left to right within a line, a container's controls where
  // the container stands.
  std::vector<Control*> tabOrder() const;

  // Finds a component of this form by name.
  Component* find(std::string_view name) const;

  // The window's own surface, under its controls: the program draws on it
  // (an indicator beside a button). Empty until first drawn on; then the
  // size of the client area, in the form's colour where nothing is drawn.
  const Picture& canvas() const { return canvas_; }
  void canvasEllipse(int x1, int y1, int x2, int y2, Color fill);

  void describe(PropertyList& out) const override;
  // Also Pixel[X,Y]: the canvas colour at a point, "#RRGGBB".
  bool property(std::string_view name, std::string& value) const override;

  // Focuses the first control of the Tab order; false when there is none.
  bool focusFirst();

  // For controls and backends.
  void setActiveControl(Control* c);

 private:
  BorderStyle borderStyle_ = BorderStyle::Single;
  bool minimizeBox_ = false;
  bool maximizeBox_ = false;
  bool modal_ = false;
  Control* active_ = nullptr;
  Picture canvas_;
};

}  // namespace ui
