// Named variants with typed access, and an indexed, named list of them that
// tells its owner about changes and loads and saves itself through the filer.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "framework/amount.h"
#include "framework/collection.h"
#include "framework/object.h"
#include "framework/variant.h"

class TKBFiler;
class TKBVariantArray;

class TKBVariant : public TObject {
 public:
  explicit TKBVariant(TKBVariantArray* owner) : owner_(owner) {}

  // Each getter gives the value only when the variant holds a matching type,
  // else the type's zero: empty text, 0, False or an empty array.
  std::string GetString() const;  // 8-bit or wide text (as Windows-1252)
  Amount GetCurrency() const;
  double GetDate() const;
  int64_t GetInteger() const;
  bool GetBoolean() const;
  // Only when every element is an integer (that fits Int32) / a text.
  std::vector<int32_t> GetIntegerArray() const;
  std::vector<std::string> GetStringArray() const;

  // Each setter takes the new value only when it differs from what the
  // matching getter gives, and then tells the owner; Assigned becomes True
  // either way.
  void SetString(const std::string& value);
  void SetCurrency(Amount value);
  void SetDate(double value);
  void SetInteger(int64_t value);
  void SetBoolean(bool value);
  void SetIntegerArray(const std::vector<int32_t>& value);
  void SetStringArray(const std::vector<std::string>& value);

  bool Assigned() const { return assigned_; }
  TKBVariantArray* Owner() const { return owner_; }
  const Variant& Value() const { return value_; }
  const std::string& Name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }

 private:
  friend class TKBVariantArray;

  // Takes a new value and tells the owner.
  void Replace(Variant value);

  bool assigned_ = false;
  TKBVariantArray* owner_;
  Variant value_;
  std::string name_;
};

class TKBVariantArray : public TObject {
 public:
  // Called for a change outside an update; clearing accept keeps the array
  // from being marked modified.
  using ChangeEvent = std::function<void(TKBVariantArray& sender, TKBVariant& item, bool& accept)>;

  TKBVariantArray();
  ~TKBVariantArray() override;

  // The value at an index, extending the list and creating the value when
  // needed; null for a negative index.
  TKBVariant* Items(int32_t index);
  int32_t Count() const { return items_.Count(); }
  // The last value whose Name equals name ignoring ASCII case; a new value
  // with that name is appended when there is none.
  TKBVariant* ValueByName(const std::string& name);
  int32_t IndexOf(TKBVariant* item);

  void BeginUpdate() { ++updateCount_; }
  void EndUpdate();
  void Changed(TKBVariant& item);

  // Count, then per entry Name, Assigned and the variant.
  virtual void Load(TKBFiler& filer);
  virtual void Save(TKBFiler& filer);
  // The older layout: count, then per entry the variant only.
  void LoadValues(TKBFiler& filer);

  bool Modified() const { return modified_; }
  void SetModified(bool modified) { modified_ = modified; }
  int32_t UpdateCount() const { return updateCount_; }

  ChangeEvent OnChange;

 private:
  // Exactly count entries; the ones beyond it are freed.
  void ResizeForLoad(TKBFiler& filer, int32_t count, int64_t minEntryBytes);

  bool modified_ = false;
  TKBCollection items_;  // owns its TKBVariant objects
  int32_t updateCount_ = 0;
};
