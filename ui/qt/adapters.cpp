#include <stdexcept>
#include <string>

#include "ui/control.h"
#include "ui/qt/adapter.h"
#include "ui/qt/adapters/adapters.h"

namespace ui::qt {

bool Adapter::fills(const Control& c) const { return c.hasOwnColor(); }

namespace {

struct Entry {
  std::string_view kind;
  const Adapter& (*adapter)();
};

// Every kind of control the window layer has, and its adapter. A new kind
// is one adapter file under adapters/ and one line here.
const Entry kAdapters[] = {
    {"Button", buttonAdapter},
    {"BitBtn", buttonAdapter},
    {"CheckBox", checkBoxAdapter},
    {"Edit", editAdapter},
    {"Form", formAdapter},
    {"Gauge", gaugeAdapter},
    {"Image", imageAdapter},
    {"Label", labelAdapter},
    {"Memo", memoAdapter},
    {"Panel", panelAdapter},
    {"MediaPlayer", mediaPlayerAdapter},
    {"RichEdit", richEditAdapter},
    {"StringGrid", gridAdapter},
    {"BarChart", barChartAdapter},
};

}  // namespace

const Adapter* findAdapter(std::string_view kind) {
  for (const Entry& e : kAdapters)
    if (e.kind == kind) return &e.adapter();
  return nullptr;
}

const Adapter& adapterFor(const Control& c) {
  if (const Adapter* a = findAdapter(c.kindName())) return *a;
  throw std::logic_error("the Qt backend has no adapter for a control of kind " + std::string(c.kindName()) +
                         " (" + c.name() + ")");
}

}  // namespace ui::qt
