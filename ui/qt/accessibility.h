#pragma once
// What the Qt backend tells assistive technology beyond what the widgets
// tell by themselves: a form's window is a frame, a modal one a dialog
// (and modal); a quiet control's changes are not announced.
class QAccessibleEvent;
class QWidget;

namespace ui::qt {

// Once per process, before the first window is shown.
void installAccessibility();
// Quiet: the widget's changes of name, text or value are not announced
// (they can still be read when asked for).
void setQuiet(QWidget* w, bool quiet);
// Whether a change Qt reports reaches the screen reader.
bool announced(const QAccessibleEvent& e);

}  // namespace ui::qt
