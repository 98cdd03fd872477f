// Where the printer panel puts its printer combo, bin combo and
// "Properties" button, and how small it may be.
#pragma once

inline constexpr int kPanelMinWidth = 200;
inline constexpr int kPanelDefaultHeight = 49;
inline constexpr int kPropertiesWidth = 79;
inline constexpr int kPropertiesHeight = 25;
inline constexpr int kBinComboMaxWidth = 160;
inline constexpr int kPanelBorder = 4;
inline constexpr int kPanelGap = 4;

struct TPanelRect {
  int Left = 0, Top = 0, Width = 0, Height = 0;
  bool operator==(const TPanelRect&) const = default;
};

struct TPrinterPanelLayout {
  int MinHeight = 0;
  TPanelRect Button, BinCombo, PrinterCombo;
};

// ClientWidth and Height: the panel's; ComboHeight: a combo's height;
// CaptionHalf: half the caption's text height when a frame with caption is
// drawn, else 0.
TPrinterPanelLayout LayOutPrinterPanel(int clientWidth, int height, int comboHeight, int captionHalf, bool showBorder,
                                       bool showButton);
