// TMRUList: the recent-files list shown as menu entries next to (or under)
// an anchor action. The list and its rules live in TMRUEntries; this class
// owns the actions and separators it puts into the menu.
#pragma once

#include <QAction>
#include <QFont>
#include <QList>
#include <QObject>
#include <QPointer>
#include <functional>

#include "app/lib/recent/mruentries.h"

class QMenu;

enum class TMRUPosition { mpAfter, mpBefore, mpNewMenu };

class TMRUList : public QObject {
 public:
  explicit TMRUList(QObject* parent = nullptr);
  // Saves the list first with mrAutoSave; removes the created entries.
  ~TMRUList() override;

  TMRUEntries& Entries() { return entries_; }
  const TMRUEntries& Entries() const { return entries_; }

  QAction* Anchor() const { return anchor_; }
  void SetAnchor(QAction* anchor) { anchor_ = anchor; }
  TMRUPosition Position = TMRUPosition::mpAfter;
  bool Visible() const { return visible_; }
  void SetVisible(bool value);
  void SetIniFile(const std::string& value);
  void SetIniSection(const std::string& value);

  std::function<void(const QString& fileName)> OnMruClick;
  std::function<QIcon(const QString& fileName)> OnGetImageIndex;

  // After the owner is built: "Invalid Anchor!" (std::runtime_error) for an
  // anchor without owner or menu; loads with mrAutoLoad; rebuilds.
  void Loaded();
  // The same for an anchor whose menu takes its items only when it first
  // opens: the anchor needs its owner now and its menu once that menu holds
  // its items, when RebuildMenu puts the entries in. Until then the list
  // loads, adds and saves as usual and puts nothing in.
  void LoadedBeforeItsMenu();
  void Load();
  void Save() const { entries_.Save(); }
  void Reload();
  void Add(const QString& fileName);
  void HideItem(const QString& fileName);
  void RebuildMenu();

  // The actions and separators currently in the menu, in menu order.
  const QList<QAction*>& CreatedActions() const { return created_; }

 private:
  bool AnchorValid() const;
  void StartLoaded(bool anchorValid);
  QMenu* TargetMenu() const;
  QString Caption(const TMRUEntries::Shown& entry) const;
  void ClearMenu();

  TMRUEntries entries_;
  QPointer<QAction> anchor_;
  QList<QAction*> created_;
  bool visible_ = false;
  bool loading_ = true;
};

// The name cut with "..." inside its folder part so it fits `width` pixels
// in `font`; the file name itself is always kept.
QString ShortenedFileName(const QString& fileName, const QFont& font, int width);
