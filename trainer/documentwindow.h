#pragma once
// The document window: one rich-text box showing the last document loaded.
// Created once at start, shown and hidden afterwards; its caption never
// changes.
#include <string_view>

#include "ui/ui.h"

namespace trainer {

class DocumentWindow : public ui::Form {
 public:
  DocumentWindow();
  ui::RichEdit RichEdit1{this, "RichEdit1"};

  // Replaces the whole content with an RTF document, shown from its top.
  void loadDocument(std::string_view rtf);
};

}  // namespace trainer
