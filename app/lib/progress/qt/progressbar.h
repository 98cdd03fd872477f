// TALProgressBar: a progress bar that fills its done part with a one-, two-
// or three-colour gradient or a tiled bitmap, in any of four directions,
// with the position as text. The rules live in TProgressModel.
#pragma once

#include <QImage>
#include <QWidget>

#include "app/lib/progress/progressmodel.h"

class TALProgressBar : public QWidget {
 public:
  explicit TALProgressBar(QWidget* parent = nullptr);

  const TProgressModel& Model() const { return model_; }

  void SetMin(int value);
  void SetMax(int value);
  // Ignored when equal to the current one or outside Min ... Max.
  void SetPosition(int value);
  void SetPercentage(bool value);
  void SetPosTextPrefix(const QString& value);
  void SetPosTextSuffix(const QString& value);
  void SetDirection(TProgressDirection value);
  void SetBarColorStyle(TBarColorStyle value);
  void SetBarColors(QColor color1, QColor color2, QColor color3);
  void SetBackgroundColor(QColor value);
  void SetBorderColors(QColor topLeft, QColor bottomRight);
  void SetBarBitmap(const QImage& value);
  void SetShowBorder(bool value);
  void SetShowPosText(bool value);

  // The whole control as it is painted.
  QImage Render();
  QString PosText() const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Changed();  // a property other than the position: rebuild the bar
  void RebuildBar(QSize size);
  void CoverRest(QImage& image, QRect inner) const;

  TProgressModel model_;
  TProgressDirection direction_ = TProgressDirection::pdLeftToRight;
  TBarColorStyle style_ = TBarColorStyle::cs3Colors;
  QColor barColors_[3] = {QColor(0x00, 0x80, 0x00), QColor(0xFF, 0xFF, 0x00), QColor(0xFF, 0x00, 0x00)};
  QColor background_;
  QColor border1_;
  QColor border2_;
  QImage barBitmap_;
  QImage bar_;  // the gradient or tiled bitmap at the control's size
  bool rebuild_ = true;
  bool showBorder_ = true;
  bool showPosText_ = true;
};
