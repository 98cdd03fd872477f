// The "About" box: the program's picture and notice, the program and each
// loaded module with its version and icon, and the physical memory.
#pragma once

#include <QDialog>
#include <QList>
#include <QPixmap>
#include <vector>

#include "app/about/about.h"

class QLabel;
class TExtListBox;

class TDlgFiscora2003About : public QDialog {
 public:
  explicit TDlgFiscora2003About(QWidget* parent = nullptr);

  // The modules in display order (rebuilt into the list when shown).
  void SetModules(std::vector<TAboutModule> modules) { modules_ = std::move(modules); }
  // The module image list; null draws no images.
  void SetImages(const QList<QPixmap>* images) { images_ = images; }

  TExtListBox* ListBox1() const { return listBox_; }
  QLabel* PhysMem() const { return physMem_; }
  // The image an entry draws: null for none, an index outside the list or
  // an icon that was not loaded.
  const QPixmap* EntryImage(int imageIndex) const;

 protected:
  void showEvent(QShowEvent* event) override;

 private:
  void RebuildList();

  TExtListBox* listBox_;
  QLabel* physMem_;
  std::vector<TAboutModule> modules_;
  const QList<QPixmap>* images_ = nullptr;
};
