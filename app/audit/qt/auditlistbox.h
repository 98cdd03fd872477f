// The audit list box: a client's audit messages, one row each in three
// columns (the heading with the category image and its review-mark
// overlay, the form, and the word-wrapped text), red by the filter's red
// categories. A list view over TAuditListModel; the rows are copies made at
// the last load, not the client's live list.
#pragma once

#include <QListView>
#include <cstdint>
#include <functional>
#include <optional>

#include "app/audit/auditlistmodel.h"
#include "app/audit/qt/auditimages.h"

class IKBClient;
class TAuditRows;

class TAuditListBox : public QListView {
 public:
  explicit TAuditListBox(QWidget* parent = nullptr);
  ~TAuditListBox() override;

  // The client whose messages the next load lists; null shows nothing.
  void SetClient(IKBClient* client) { client_ = client; }
  IKBClient* Client() const { return client_; }
  // Rebuilds the rows (empty while hidden or without a client), scrolled to
  // the message that was at the top, or where it would be.
  void LoadAuditList(const TAuditFilter& filter);
  bool IsAuditMessageShown(const TAuditRef& entry) const { return model_.IsAuditMessageShown(entry); }

  TAuditListModel& Model() { return model_; }
  // The selected row; -1 for none.
  int SelectedRow() const;
  void SelectRow(int row);
  // The row at the top of the view; -1 for an empty list.
  int TopRow() const;

  // The widths of the heading and location columns, set at each load.
  int HeadingWidth() const { return headingWidth_; }
  int LocationWidth() const { return locationWidth_; }
  const TAuditImageList& Images() const { return images_; }

  // The list's width changed (its owner reloads it).
  std::function<void()> OnWidthChanged;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void MeasureColumns();

  IKBClient* client_ = nullptr;
  TAuditListModel model_;
  TAuditRows* rows_;
  TAuditImageList images_;
  int headingWidth_ = 0;
  int locationWidth_ = 0;
};
