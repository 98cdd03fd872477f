// A plain list of a client's outstanding audit messages, word-wrapped to its
// width, each with the picture of its category when pictures are given.
// The pre-file warning shows it in its tabs.
#pragma once

#include <QIcon>
#include <QListWidget>
#include <cstdint>
#include <vector>

class IKBClient;

class TAuditLinesBox : public QListWidget {
 public:
  explicit TAuditLinesBox(QWidget* parent = nullptr);

  // Indexed by audit category; a category without one shows none.
  std::vector<QIcon> Images;

  // Binds the box to the client (null allowed) and lists its messages of
  // the categories that are not signed off.
  void LoadAuditList(IKBClient* client, std::int32_t categories, std::int32_t signOff);
  IKBClient* Client() const { return client_; }

 private:
  IKBClient* client_ = nullptr;
};
