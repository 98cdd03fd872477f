/*
 * Lays the row out from the right edge: the button if shown, then the bin combo, and the printer
 * combo takes the rest.
 */
#include "app/print/setup/printerpanellayout.h"

#include <algorithm>

TPrinterPanelLayout LayOutPrinterPanel(int clientWidth, int height, int comboHeight, int captionHalf, bool showBorder,
                                       bool showButton) {
  const int border = showBorder ? kPanelBorder : 0;
  const int rowHeight = showButton ? std::max(comboHeight, kPropertiesHeight) : comboHeight;
  TPrinterPanelLayout layout;
  layout.MinHeight = rowHeight + captionHalf + 2 * border;
  // Each control is centred in the height below the caption.
  const auto centredTop = [&](int controlHeight) { return captionHalf + (height - captionHalf - controlHeight) / 2; };
  int x = clientWidth;
  if (showButton) {
    x -= border + kPropertiesWidth;
    layout.Button = {x, centredTop(kPropertiesHeight), kPropertiesWidth, kPropertiesHeight};
    x -= kPanelGap;
  } else {
    x -= border;
  }
  // With width 400, border and button, x is 400 - 83 - 4 = 313. The bin combo gets min(160, 305 /
  // 2) = 152 and starts at 161; the printer combo runs from 4 to 157.
  const int binWidth = std::min(kBinComboMaxWidth, (x - border - kPanelGap) / 2);
  layout.BinCombo = {x - binWidth, centredTop(comboHeight), binWidth, comboHeight};
  const int printerRight = x - binWidth - kPanelGap;
  layout.PrinterCombo = {border, centredTop(comboHeight), printerRight - border, comboHeight};
  return layout;
}
