// The shape that every record class of last year's file shares: its title
// first, and Clear and Read over the items that the class lists, in file
// order, in its member template VisitItems (itemvisitors.h). Clear sets the
// title literal and empties the value fields; Read reads the title line and
// then each item. A record class derives from TTaxRecord<itself> and calls
// Clear from its constructor; its header declares the instantiation extern,
// its items header (<name>items.h) defines VisitItems and its source file
// instantiates it. The test writer of last year's files writes by the same
// VisitItems. A record that holds sub-records or lists defines its
// constructor and destructor in its source file, so that their code, which
// takes in every member's, is compiled once.
//
// Base holds the title. A base whose Clear (or Read) is virtual makes the
// record's Clear (or Read) override it, so that a class derived from the
// record can set its own title or read in its own way.
#pragma once

#include <string>

#include "module/prevyear/taxfilereader.h"

struct TRecordTitle {
  std::string Title;
};

// The base of records whose Clear is their one virtual operation.
class TClearableRecord {
 public:
  virtual ~TClearableRecord() = default;
  virtual void Clear() = 0;

  std::string Title;
};

template <class Derived, class Base = TRecordTitle>
class TTaxRecord : public Base {
 public:
  void Clear();
  void Read(TTaxFileReader& F, double Version);
};

// A record class of a layout that several classes share, each with its own
// title: Layout holds the fields (after deriving from TRecordTitle or
// TClearableRecord) and lists the items after the title in its member
// template VisitLayout; TitleText is the class's title literal.
template <class Layout, const char* TitleText>
class TLayoutRecord : public TTaxRecord<TLayoutRecord<Layout, TitleText>, Layout> {
 public:
  TLayoutRecord() { this->Clear(); }
  template <class V>
  void VisitItems(V& v) {
    v.Title(this->Title, TitleText);
    this->VisitLayout(v);
  }
};
