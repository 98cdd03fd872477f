// The small read-only lists of a module definition's resources: keyboard
// shortcuts to forms, interview titles, graph and price definitions and the
// help contexts. Each item is read and written with the filer in its stored
// order; bytes whose meaning the module keeps to itself are stored as read.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "framework/collection.h"
#include "framework/datamodel.h"
#include "framework/moduledef/recordlist.h"

struct TShortCutRecord {
  std::string Caption;
  std::uint8_t Option = 0;
  std::int16_t FormNo = 0;
  // The menu short-cut word: key code, plus 0x2000 Shift, 0x4000 Ctrl, 0x8000 Alt.
  std::int32_t ShortCut = 0;
};

// Caption, then the 7 bytes Option, FormNo, ShortCut.
class TShortCutList : public TRecordListOf<TKBCollection, TShortCutRecord> {
 public:
  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;
};

// An interview title: the guided interview's name and caption, the section
// its walk starts on and the root of its section tree. The interview pane
// reads the root as its first section: it opens on the root's page, or,
// when the root has none, on the first section below it that has one.
struct TTutorialTitle {
  std::string Name;
  std::string Caption;
  std::int32_t StartSection = 0;  // the first section the walk steps through
  std::int32_t RootSection = 0;   // the section tree's root
};

class TTutorialTitles : public TRecordListOf<TKBCollection, TTutorialTitle> {
 public:
  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;
};

struct TGraphInformation {
  std::string Name;  // first: the sort key
  std::string Definition;
};

// Sorted by Name.
class TGraphInfoCollection : public TRecordListOf<TSortedOnStringCollection, TGraphInformation> {
 public:
  Key KeyOf(void* item) override;
  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;
};

// Kinds of a price entry's value.
enum : std::uint8_t { kPriceNumber = 0, kPriceText = 1, kPriceChoice = 2 };

// A price of the module: the kind of its value (byte 0) and the field of
// the pricing group that holds it (Int16 in bytes 1-2).
struct TPriceInformationItem {
  std::string Name;
  std::array<std::uint8_t, 3> Data{};  // stored and handed out unchanged

  std::uint8_t Kind() const { return Data[0]; }
  std::int16_t Field() const { return static_cast<std::int16_t>(Data[1] | (Data[2] << 8)); }
};

// Sorted by Name.
class TPriceInformationList : public TRecordListOf<TSortedOnStringCollection, TPriceInformationItem> {
 public:
  Key KeyOf(void* item) override;
  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;
};

struct TContextIDMapItem {
  std::string Name;
  std::int32_t ContextId = 0;
};

// Help context names and numbers, sorted by Name.
class TContextIDMapper : public TRecordListOf<TContextIDMapperAbstract, TContextIDMapItem> {
 public:
  Key KeyOf(void* item) override;
  void* ReadItem(TKBFiler& filer) override;
  void WriteItem(TKBFiler& filer, void* item) override;

  // The Name of the last item (searching from the end) with that number;
  // empty when none.
  std::string GetContextName(std::int32_t contextId) override;
  // The number of the name; -1 when absent.
  std::int32_t GetContextId(const std::string& name) override;
};
