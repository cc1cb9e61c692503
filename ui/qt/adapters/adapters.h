#pragma once
// The adapters of the Qt backend, one a control kind (see adapter.h).
#include "ui/qt/adapter.h"

namespace ui::qt {

const Adapter& barChartAdapter();
const Adapter& buttonAdapter();
const Adapter& checkBoxAdapter();
const Adapter& editAdapter();
const Adapter& formAdapter();
const Adapter& gaugeAdapter();
const Adapter& imageAdapter();
const Adapter& labelAdapter();
const Adapter& memoAdapter();
const Adapter& panelAdapter();
const Adapter& mediaPlayerAdapter();
const Adapter& richEditAdapter();
const Adapter& gridAdapter();

}  // namespace ui::qt
