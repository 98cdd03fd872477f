/*
 * Checks the registry that links class names and 16-bit type codes to functions for making,
 * reading and writing objects, and the object collection that stores its items through it. The
 * registry tests each fill a local TClassRegistry, while the collection tests and the global
 * look-up share the registrations of RegisterSamples, which has to run before an item is written
 * or read. Streams are spelled out as bytes: one for the ownership, four for the count, then for
 * each item its two-byte code and its value, low byte first.
 */
#include "framework/streamclasses.h"

#include <gtest/gtest.h>

#include <memory>
#include <mutex>

#include "framework/filer.h"
#include "framework/stream.h"

namespace {

// A stored class: one Int32 value.
class TSample : public TObject {
 public:
  int32_t Value = 0;
  // Set by ConstructSample alone, so it tells whether an object came from a registered constructor
  // or from plain default construction.
  bool ViaConstructor = false;
};
// The subclasses add nothing of their own. They are separate types because a class can be
// registered only once, and each stands for another kind of registration; RegisterSamples leaves
// this one out on purpose.
class TSampleChild : public TSample {};
class TOtherSample : public TSample {};
class TReadOnlySample : public TSample {};
class TUncodedSample : public TSample {};

// Reader and writer cast to the base class, so one pair serves TSample and its subclasses.
void ReadSample(TObject* object, TKBFiler& filer) { static_cast<TSample*>(object)->Value = filer.ReadInt32(); }
void WriteSample(TObject* object, TKBFiler& filer) { filer.WriteInt32(static_cast<TSample*>(object)->Value); }
// Makes an object of the class it is handed, not always a TSample, then marks it.
TObject* ConstructSample(const TClassRef& classRef) {
  TObject* object = classRef.DefaultConstruct();
  static_cast<TSample*>(object)->ViaConstructor = true;
  return object;
}

// Codes 30001 to 30004 are the tests' own; the program's classes keep clear of them.
void RegisterSamples() {
  // The global registry refuses duplicates, so a second round would throw. Each test that needs
  // the classes calls this, and works alone or in any order.
  static std::once_flag once;
  std::call_once(once, [] {
    // The four entries differ on purpose: with a constructor, without one, without a writer, and
    // with code 0, which cannot be written.
    RegisterStreamClass(ClassRefOf<TSample>("TSample"), 30001, ConstructSample, ReadSample, WriteSample);
    RegisterStreamClass(ClassRefOf<TOtherSample>("TOtherSample"), 30002, nullptr, ReadSample, WriteSample);
    RegisterStreamClass(ClassRefOf<TReadOnlySample>("TReadOnlySample"), 30003, nullptr, ReadSample, nullptr);
    RegisterStreamClass(ClassRefOf<TUncodedSample>("TUncodedSample"), 0, nullptr, ReadSample, WriteSample);
  });
}

// The cast is unchecked, so the filer must stand on a TMemoryStream.
std::vector<uint8_t> Bytes(TKBFiler& filer) { return static_cast<TMemoryStream*>(filer.Stream())->Bytes(); }

TEST(ClassRegistry, FindsByNameWithoutCaseAndRefusesDuplicates) {
  TClassRegistry registry;
  registry.Register(ClassRefOf<TSample>("TSample"), 1, nullptr, ReadSample, WriteSample);
  registry.Register(ClassRefOf<TOtherSample>("TOtherSample"), 2, nullptr, ReadSample, nullptr);
  ASSERT_EQ(registry.Count(), 2);
  EXPECT_EQ(registry.Record(0)->ClassName, "TOtherSample");  // sorted by name

  ASSERT_NE(registry.Find("tsample"), nullptr);
  EXPECT_EQ(registry.Find("TSAMPLE")->TypeCode, 1);
  EXPECT_EQ(registry.Find("TSampleChild"), nullptr);

  // The same name (in any case), or the same class under a second name.
  try {
    registry.Register(ClassRefOf<TSampleChild>("tSAMPLE"), 3, nullptr, ReadSample, WriteSample);
    FAIL();
  } catch (const EListError& e) {
    EXPECT_STREQ(e.what(), "Duplicate Object index");
  }
  EXPECT_THROW(registry.Register(ClassRefOf<TSample>("TSample2"), 3, nullptr, ReadSample, WriteSample), EListError);
  // An entry that could not make or fill its objects.
  EXPECT_THROW(registry.Register(ClassRefOf<TSampleChild>("TSampleChild"), 3, nullptr, nullptr, nullptr), EListError);
  // The three refused entries have left the registry as it was.
  EXPECT_EQ(registry.Count(), 2);
}

TEST(ClassRegistry, CreateByCodeTakesTheLastNameAndTheConstructor) {
  TClassRegistry registry;
  // Code 7 twice: "TZeta" sorts after "TAlpha", so it is met first from the end.
  registry.Register(ClassRefOf<TSample>("TAlpha"), 7, nullptr, ReadSample, WriteSample);
  registry.Register(ClassRefOf<TOtherSample>("TZeta"), 7, ConstructSample, ReadSample, nullptr);
  registry.Register(ClassRefOf<TSampleChild>("TPlain"), 8, nullptr, ReadSample, nullptr);

  TStreamReader reader = nullptr;
  // Create only makes the object. The function that fills it comes back through the second
  // argument, for the caller to run.
  std::unique_ptr<TObject> object = registry.Create(7, reader);
  ASSERT_NE(dynamic_cast<TOtherSample*>(object.get()), nullptr);
  EXPECT_TRUE(static_cast<TSample*>(object.get())->ViaConstructor);
  EXPECT_EQ(reader, &ReadSample);

  // No constructor registered: plain default construction.
  object = registry.Create(8, reader);
  ASSERT_NE(dynamic_cast<TSampleChild*>(object.get()), nullptr);
  EXPECT_FALSE(static_cast<TSample*>(object.get())->ViaConstructor);
}

TEST(ClassRegistry, UnknownCodeShowsAsUnsigned16Bit) {
  TClassRegistry registry;
  TStreamReader reader = nullptr;
  struct Case {
    int16_t code;
    const char* text;
  };
  // The code is signed but shown as unsigned: -1 appears as 65535 and -32768 as 32768. The
  // registry is still empty here; below, a code that is missing beside a registered one fails too.
  for (const Case& c : {Case{-1, "Class <65535> not registered"}, Case{5, "Class <5> not registered"},
                        Case{-32768, "Class <32768> not registered"}}) {
    try {
      registry.Create(c.code, reader);
      FAIL() << c.code;
    } catch (const EClassNotFound& e) {
      EXPECT_STREQ(e.what(), c.text);
    }
  }
  registry.Register(ClassRefOf<TSample>("TSample"), 5, nullptr, ReadSample, WriteSample);
  EXPECT_THROW(registry.Create(6, reader), EClassNotFound);
}

TEST(ObjectCollection, RoundTripsTypeCodedItems) {
  RegisterSamples();
  TKBObjectCollection list;
  auto* a = new TSample;
  a->Value = 0x11223344;
  auto* b = new TOtherSample;
  b->Value = -2;
  list.Insert(ObjectItem(a));
  list.Insert(ObjectItem(b));

  TKBFiler out(std::make_unique<TMemoryStream>());
  list.Save(out);
  // 30001 is 0x7531, so its bytes are 31 75, and -2 is FE FF FF FF.
  const std::vector<uint8_t> expected = {1,    2,    0,    0,    0,            // ownership, count
                                         0x31, 0x75, 0x44, 0x33, 0x22, 0x11,   // 30001, value
                                         0x32, 0x75, 0xFE, 0xFF, 0xFF, 0xFF};  // 30002, -2
  ASSERT_EQ(Bytes(out), expected);

  TKBFiler in(std::make_unique<TMemoryStream>(expected));
  TKBObjectCollection back;
  back.Load(in);
  ASSERT_EQ(back.Count(), 2);
  auto* a2 = dynamic_cast<TSample*>(ItemObject<TObject>(back.At(0)));
  auto* b2 = dynamic_cast<TOtherSample*>(ItemObject<TObject>(back.At(1)));
  ASSERT_TRUE(a2 && b2);
  // The exact type is compared because the cast above would accept a subclass as well.
  EXPECT_EQ(typeid(*a2), typeid(TSample));
  EXPECT_TRUE(a2->ViaConstructor);
  EXPECT_EQ(a2->Value, 0x11223344);
  EXPECT_EQ(b2->Value, -2);
  // Nothing left over means that the reading used exactly the bytes the writing made.
  EXPECT_EQ(in.Remaining(), 0);
}

TEST(ObjectCollection, WritingAnUnregisteredOrUncodedClassFails) {
  RegisterSamples();
  struct Case {
    TSample* item;
    const char* what;
  };
  // Each of the three items fails for another reason, but with the same error.
  for (const Case& c : {Case{new TSampleChild, "subclass of a registered class"},
                        Case{new TUncodedSample, "type code 0"}, Case{new TReadOnlySample, "no writer"}}) {
    TKBObjectCollection list;
    list.Insert(ObjectItem(c.item));
    TKBFiler out(std::make_unique<TMemoryStream>());
    // One byte put in beforehand. If the size is still 1 afterwards, not even the type code of the
    // refused item was written.
    out.WriteUInt8(0xAA);
    try {
      list.WriteItem(out, list.At(0));
      FAIL() << c.what;
    } catch (const EStreamError& e) {
      EXPECT_STREQ(e.what(), "Class registration error") << c.what;
    }
    EXPECT_EQ(Bytes(out).size(), 1u) << c.what;  // nothing of the item written
  }
}

TEST(ObjectCollection, ReadErrorsLeaveTheCall) {
  RegisterSamples();
  // An unknown code.
  {
    // One item is announced, and its code FF FF is -1, which no class has.
    TKBFiler in(std::make_unique<TMemoryStream>(std::vector<uint8_t>{1, 1, 0, 0, 0, 0xFF, 0xFF}));
    TKBObjectCollection list;
    EXPECT_THROW(list.Load(in), EClassNotFound);
  }
  // A stream that ends inside an item's fields: the half-read object is freed
  // (the sanitize build checks that nothing leaks).
  {
    // The code is that of TSample, but only one of the four bytes of its value follows.
    TKBFiler in(std::make_unique<TMemoryStream>(std::vector<uint8_t>{1, 1, 0, 0, 0, 0x31, 0x75, 0x44}));
    TKBObjectCollection list;
    EXPECT_THROW(list.Load(in), EReadError);
    EXPECT_EQ(list.Count(), 0);
  }
  // A count the rest of the stream cannot hold.
  {
    // The count is 0x0FFFFFFF, over 268 million items, with six bytes left in the stream.
    TKBFiler in(
        std::make_unique<TMemoryStream>(std::vector<uint8_t>{1, 0xFF, 0xFF, 0xFF, 0x0F, 0x31, 0x75, 1, 2, 3, 4}));
    TKBObjectCollection list;
    EXPECT_THROW(list.Load(in), EReadError);
  }
  // A read-only class reads like any other.
  {
    // Code 0x7533 is 30003, the class registered without a writer; its value is 9.
    TKBFiler in(std::make_unique<TMemoryStream>(std::vector<uint8_t>{1, 1, 0, 0, 0, 0x33, 0x75, 9, 0, 0, 0}));
    TKBObjectCollection list;
    list.Load(in);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(ItemObject<TReadOnlySample>(list.At(0))->Value, 9);
  }
}

TEST(ObjectCollection, AStreamThatSaysRecordsIsRefused) {
  RegisterSamples();
  // Taken as records, the objects read would be released through a record
  // header they do not have: a jump through whatever bytes lie before them.
  TKBFiler in(std::make_unique<TMemoryStream>(std::vector<uint8_t>{kOwnsRecords, 1, 0, 0, 0, 0x31, 0x75, 9, 0, 0, 0}));
  TKBObjectCollection list;
  EXPECT_THROW(list.Load(in), EReadError);
  // The refused stream has changed nothing: the list is empty and has not taken over the ownership
  // byte it read.
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Ownership(), kOwnsObjects);
}

TEST(ObjectCollection, GlobalLookUpByName) {
  RegisterSamples();
  ASSERT_NE(FindStreamClass("TOTHERSAMPLE"), nullptr);
  EXPECT_EQ(FindStreamClass("TOtherSample")->TypeCode, 30002);
  EXPECT_EQ(FindStreamClass("TNoSuchSample"), nullptr);
  // The class itself is not registered globally, so it is the name already taken that makes this
  // fail.
  EXPECT_THROW(RegisterStreamClass(ClassRefOf<TSampleChild>("TSample"), 1, nullptr, ReadSample, nullptr), EListError);
}

}  // namespace
