#pragma once
// A visible control: place and size, enabled and visible, hint, font,
// colour, cursor, a caption or text, and the keyboard focus.
#include <functional>
#include <string>

#include "ui/component.h"

namespace ui {

class Label;

// The keys that move within a control rather than type into it.
enum class MoveKey { Up, Down, PageUp, PageDown, Home, End };

class Control : public Component {
 public:
  Control(Control* parent, std::string name);
  ~Control() override;

  Control* parentControl() const { return static_cast<Control*>(parent()); }

  int left() const { return rect_.left; }
  int top() const { return rect_.top; }
  int width() const { return rect_.width; }
  int height() const { return rect_.height; }
  void setBounds(int left, int top, int width, int height);
  void setWidth(int v) { setBounds(rect_.left, rect_.top, v, rect_.height); }
  void setHeight(int v) { setBounds(rect_.left, rect_.top, rect_.width, v); }

  bool enabled() const { return enabled_; }
  void setEnabled(bool v);
  bool visible() const { return visible_; }
  void setVisible(bool v);
  void show() { setVisible(true); }
  void hide() { setVisible(false); }
  // Visible, and every parent up to the form visible too.
  bool showing() const;
  // Showing and enabled along the whole parent chain.
  bool usable() const;
  // Wholly under a visible panel created after it beside it: a panel
  // paints all of its area, at exactly its bounds.
  bool underPanel() const;
  // Under a panel, or one of its parents is: a person cannot see it.
  bool covered() const;
  // The keyboard focus may rest here: a control that takes the focus,
  // usable and not covered.
  bool focusable() const { return tabStop() && usable() && !covered(); }
  // A person can reach the control: usable, on a window that is shown and
  // not covered by a modal window. False with the reason.
  bool reachable(std::string& why) const;

  const Text& hint() const { return hint_; }
  void setHint(const Text& v);
  bool showHint() const { return showHint_; }
  void setShowHint(bool v) { showHint_ = v; }

  const Font& font() const { return font_; }
  void setFont(const Font& v);
  Color color() const { return color_; }
  void setColor(Color v);
  // False: the control shows its parent's colour (a label's transparency).
  bool hasOwnColor() const { return ownColor_; }
  Cursor cursor() const { return cursor_; }
  void setCursor(Cursor v);

  // Caption of buttons, labels, panels and forms; text of edit boxes.
  const Text& caption() const { return text_; }
  const Text& text() const { return text_; }
  void setCaption(const Text& v) { setText(v); }
  virtual void setText(const Text& v);

  bool focused() const;
  void setFocus();
  // The control takes the keyboard focus (boxes, buttons, grids); labels,
  // pictures and panels do not.
  virtual bool tabStop() const { return false; }

  // For screen readers. The name: the one given, else the caption of the
  // label tied to the control, else the caption where it names the control
  // (a button's does, a box's text does not).
  Text accessibleName() const;
  void setAccessibleName(const Text& v);
  virtual bool captionNames() const { return true; }
  // What a screen reader says after the name (an answer button's answer).
  const Text& accessibleDescription() const { return description_; }
  void setAccessibleDescription(const Text& v);
  // The label that describes this control (Label::setFocusControl).
  const Label* labelledBy() const { return labelledBy_; }
  // Quiet: changes of the text are not announced (a label that changes on
  // every tick of a clock).
  bool quiet() const { return quiet_; }
  void setQuiet(bool v);

  // A mouse press on the control (handlers that want the pointer).
  std::function<void()> onClick;
  std::function<void()> onMouseMove;

  // What a user does, for the scripted user and the Qt backend alike. Each
  // returns false with a reason when a person could not do it.
  virtual bool userClick(std::string& why);
  // A key press while this control has the focus; false when the control
  // does not take keys (the form then gets it).
  virtual bool userKey(char& key);
  // A moving key while this control has the focus; false when the control
  // has nothing to move.
  virtual bool userMove(MoveKey) { return false; }

  void describe(PropertyList& out) const override;

 protected:
  Text text_;

 private:
  friend class Label;
  const Label* labelledBy_ = nullptr;
  Text accessibleName_;
  Text description_;
  bool quiet_ = false;
  Rect rect_;
  bool enabled_ = true;
  bool visible_ = true;
  bool showHint_ = true;
  bool ownColor_ = false;
  Text hint_;
  Font font_;
  Color color_ = colors::btnFace;
  Cursor cursor_ = Cursor::Default;
};

}  // namespace ui
