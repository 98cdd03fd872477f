// TPrinterPanel: a group box to choose a printer and a paper bin and edit
// the printer's page set-up, over its own device mode (TPrinterPanelModel).
// The owner reads the result back when OnChange reports a change.
#pragma once

#include <QGroupBox>
#include <functional>
#include <string>

#include "app/print/setup/printerpanelmodel.h"

class QComboBox;
class QPushButton;

class TPrinterPanel : public QGroupBox {
 public:
  explicit TPrinterPanel(TKBPrinter& printer, QWidget* parent = nullptr);

  void SetPrinterInfo(const std::string& name, const std::string& devMode);
  void GetPrinterInfo(std::string& name, std::string& devMode) const { model_.GetPrinterInfo(name, devMode); }
  std::string GetBinName() const { return model_.BinName(); }
  void RefreshPrinters();

  bool ShowBorder() const { return showBorder_; }
  void SetShowBorder(bool show);
  bool ShowButton() const { return showButton_; }
  void SetShowButton(bool show);

  QComboBox& PrinterCombo() { return *printerCombo_; }
  QComboBox& BinCombo() { return *binCombo_; }
  QPushButton& PropertiesButton() { return *button_; }
  const TPrinterPanelModel& Model() const { return model_; }

  std::function<void(TPrinterPanel&)> OnChange;
  // The margins, in millimetres, that Properties' page set-up shows, and
  // whom to tell the margins it closes with.
  std::function<QMarginsF()> PageMargins;
  std::function<void(const QMarginsF&)> OnPageMarginsEdited;
  // The owner's guard around the panel's handlers: it runs the work and
  // shows what it raises. Without one the panel shows the error itself.
  std::function<void(const std::function<void()>&)> GuardHandler;

 protected:
  void changeEvent(QEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void paintEvent(QPaintEvent* event) override;

 private:
  void LoadPrinters();
  void ShowModel();
  void Realign();
  void EditProperties();
  void Guarded(const std::function<void()>& work);

  TPrinterPanelModel model_;
  QComboBox* printerCombo_;
  QComboBox* binCombo_;
  QPushButton* button_;
  bool showBorder_ = true;
  bool showButton_ = true;
  bool showing_ = false;  // the combos are being filled, not chosen
};
