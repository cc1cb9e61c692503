#include "platform/spreadsheet.h"

#include "common/cp1251.h"
#include "platform/shell.h"
#include "ui/application.h"

namespace platform {

using namespace velmaro::literals;

bool openWorkbook(const std::filesystem::path& workbook) {
  if (shell().openDocumentChecked(workbook)) return true;
  ui::showMessage("Не могу загрузить Microsoft Excel."_w);
  return false;
}

}  // namespace platform
