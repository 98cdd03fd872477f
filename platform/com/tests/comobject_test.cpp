/*
 * Exercises reference counting, interface queries and class factories with a small object that
 * offers two interfaces. Tests follow an object's life through a flag set by its destructor and
 * through the counts kept by ComServer. Those counts are shared by the whole process, so each test
 * has to release its objects and locks before it ends, or the exact counts expected by other tests
 * would be off.
 */
#include "platform/com/comobject.h"

#include <gtest/gtest.h>

#include "platform/com/comptr.h"

namespace {

class IShape : public IUnknown {
 public:
  static constexpr GUID kIid = com::MakeGuid("{11111111-2222-3333-4444-555555555501}");
  virtual int Sides() = 0;

 protected:
  // Protected and not virtual: deleting through an interface pointer does not compile, so holders
  // have to give up their reference with Release.
  ~IShape() = default;
};

class IColour : public IUnknown {
 public:
  static constexpr GUID kIid = com::MakeGuid("{11111111-2222-3333-4444-555555555502}");
  virtual int Rgb() = 0;

 protected:
  ~IColour() = default;
};

// Square does not implement this interface, which makes it the one to ask for when a query has to
// fail.
class INotOffered : public IUnknown {
 public:
  static constexpr GUID kIid = com::MakeGuid("{11111111-2222-3333-4444-555555555503}");

 protected:
  ~INotOffered() = default;
};

// Records its destruction in a flag owned by the test.
class Square : public com::ComObject<IShape, IColour> {
 public:
  explicit Square(bool* destroyed = nullptr) : destroyed_(destroyed) {}
  // Writes through the pointer during the last Release, so the flag must outlive the object. The
  // tests therefore declare the flag before the pointers that hold the Square.
  ~Square() override {
    if (destroyed_) *destroyed_ = true;
  }
  int Sides() override { return 4; }
  int Rgb() override { return 0xFF00FF; }

 private:
  bool* destroyed_;
};

// A new Square with one reference held by the returned pointer.
com::ComPtr<IShape> NewSquare(bool* destroyed) {
  com::ComPtr<IShape> shape;
  // The query stores the pointer with its reference already counted, and PutVoid lets shape take
  // it over without another AddRef. The new object thus ends up with exactly one reference.
  EXPECT_EQ((new Square(destroyed))->InternalQueryInterface(IShape::kIid, shape.PutVoid()), S_OK);
  return shape;
}

TEST(ComPtr, CopiesShareAndTheLastReleaseDestroys) {
  bool destroyed = false;
  com::ComPtr<IShape> first = NewSquare(&destroyed);
  {
    com::ComPtr<IShape> copy = first;
    EXPECT_EQ(copy->AddRef(), 3u);  // first, copy and this call
    EXPECT_EQ(copy->Release(), 2u);
    // A move hands over the reference without touching the count and leaves the source empty.
    com::ComPtr<IShape> moved = std::move(copy);
    EXPECT_FALSE(copy);
    EXPECT_EQ(moved, first);
  }
  EXPECT_FALSE(destroyed);
  // By now copy and moved are gone, so this drops the last reference.
  first = nullptr;
  EXPECT_TRUE(destroyed);
}

TEST(ComPtr, AssignmentReleasesTheOldObject) {
  bool firstGone = false, secondGone = false;
  com::ComPtr<IShape> shape = NewSquare(&firstGone);
  com::ComPtr<IShape> other = NewSquare(&secondGone);
  // The old object moves into a temporary by swapping and is released when that temporary dies at
  // the end of the assignment.
  shape = other;
  EXPECT_TRUE(firstGone);
  com::ComPtr<IShape>& alias = shape;
  // The assignment takes its extra reference before it drops the old one, so the count goes from 2
  // to 3 and back and never reaches zero.
  shape = alias;  // self-assignment keeps the object
  other.Reset();
  EXPECT_FALSE(secondGone);
  EXPECT_EQ(shape->Sides(), 4);
  shape.Reset();
  EXPECT_TRUE(secondGone);
}

TEST(ComPtr, AttachAdoptsAndDetachGivesUpWithoutCounting) {
  bool destroyed = false;
  // Detach empties the temporary pointer, whose destructor then has nothing to release; raw
  // carries the single reference on.
  IShape* raw = NewSquare(&destroyed).Detach();
  ASSERT_NE(raw, nullptr);
  EXPECT_FALSE(destroyed);
  { auto adopted = com::ComPtr<IShape>::Attach(raw); }
  // Attach added no reference, so the end of adopted released the only one. Had it counted, the
  // object would still be alive.
  EXPECT_TRUE(destroyed);
}

TEST(ComPtr, AsQueriesOtherInterfacesOfTheSameObject) {
  bool destroyed = false;
  com::ComPtr<IShape> shape = NewSquare(&destroyed);
  // The query adds a reference of its own, so shape and colour each keep the object alive.
  com::ComPtr<IColour> colour = shape.As<IColour>();
  ASSERT_TRUE(colour);
  EXPECT_EQ(colour->Rgb(), 0xFF00FF);
  // IUnknown reached from either interface is the same pointer: object identity.
  EXPECT_EQ(shape.As<IUnknown>(), colour.As<IUnknown>());

  com::ComPtr<INotOffered> missing;
  EXPECT_EQ(shape.QueryInterface(missing), E_NOINTERFACE);
  EXPECT_FALSE(missing);
  // Calls the object directly, since the ComPtr wrapper always passes a valid address.
  EXPECT_EQ(shape->QueryInterface(IShape::kIid, nullptr), E_POINTER);

  shape.Reset();
  EXPECT_FALSE(destroyed);  // colour still holds it
  colour.Reset();
  EXPECT_TRUE(destroyed);

  com::ComPtr<IShape> empty;
  // An empty pointer answers by itself, without calling through null.
  EXPECT_EQ(empty.QueryInterface(missing), E_POINTER);
}

TEST(ComServer, CountsLiveObjectsAndLocks) {
  // Holds only if the tests run before this one have left no object or lock behind.
  ASSERT_EQ(com::ComServer::CanUnloadNow(), S_OK);
  {
    bool destroyed = false;
    com::ComPtr<IShape> shape = NewSquare(&destroyed);
    EXPECT_EQ(com::ComServer::ObjectCount(), 1);
    EXPECT_EQ(com::ComServer::CanUnloadNow(), S_FALSE);
  }
  EXPECT_EQ(com::ComServer::ObjectCount(), 0);
  EXPECT_EQ(com::ComServer::CanUnloadNow(), S_OK);
}

const GUID kSquareClass = com::MakeGuid("{11111111-2222-3333-4444-5555555555A1}");
const GUID kSingleSquareClass = com::MakeGuid("{11111111-2222-3333-4444-5555555555A2}");
const GUID kFailingClass = com::MakeGuid("{11111111-2222-3333-4444-5555555555A3}");

// Nothing here hands the factories to ComServer, yet it finds them by class identifier:
// constructing one is what registers it. The identifiers stand above because globals in one source
// file are initialised in order of declaration.
com::ClassFactory gSquares(
    kSquareClass, [] { return new Square; }, com::Instancing::Multiple);
com::ClassFactory gSingleSquare(
    kSingleSquareClass, [] { return new Square; }, com::Instancing::Single);
// The return type is spelled out because a lambda that only throws would be deduced to return
// void.
com::ClassFactory gFailing(
    kFailingClass, []() -> com::ComObjectBase* { throw std::runtime_error("no"); }, com::Instancing::Multiple);

com::ComPtr<IClassFactory> FactoryOf(const GUID& classId) {
  com::ComPtr<IClassFactory> factory;
  EXPECT_EQ(com::ComServer::GetClassObject(classId, IClassFactory::kIid, factory.PutVoid()), S_OK);
  return factory;
}

com::ComPtr<IShape> Create(const GUID& classId) {
  com::ComPtr<IShape> shape;
  // The factory pointer is a temporary that is released at the end of this statement; the created
  // object lives on without it.
  EXPECT_EQ(FactoryOf(classId)->CreateInstance(nullptr, IShape::kIid, shape.PutVoid()), S_OK);
  return shape;
}

TEST(ClassFactory, MultipleInstancingCreatesANewObjectEachTime) {
  com::ComPtr<IShape> a = Create(kSquareClass);
  com::ComPtr<IShape> b = Create(kSquareClass);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(com::ComServer::ObjectCount(), 2);
}

TEST(ClassFactory, SingleInstancingHandsOutTheLiveObjectUntilItsLastRelease) {
  com::ComPtr<IShape> first = Create(kSingleSquareClass);
  com::ComPtr<IShape> second = Create(kSingleSquareClass);
  // The second request returned the live object with one more reference, so both pointers must be
  // released before it dies.
  EXPECT_EQ(first, second);
  EXPECT_EQ(com::ComServer::ObjectCount(), 1);

  first.Reset();
  second.Reset();
  EXPECT_EQ(com::ComServer::ObjectCount(), 0);
  // The factory must have forgotten the destroyed object by now; handing out its old address would
  // be a use after free.
  com::ComPtr<IShape> third = Create(kSingleSquareClass);
  ASSERT_TRUE(third);
  EXPECT_EQ(com::ComServer::ObjectCount(), 1);
}

TEST(ClassFactory, RefusalsLeaveNothingAlive) {
  com::ComPtr<IClassFactory> factory = FactoryOf(kSquareClass);
  bool destroyed = false;
  com::ComPtr<IShape> outer = NewSquare(&destroyed);
  // A non-null marker, so that the null found afterwards proves the call cleared the out-parameter
  // even though it failed.
  void* object = reinterpret_cast<void*>(1);
  // A non-null first argument asks for aggregation, which the factory refuses.
  EXPECT_EQ(factory->CreateInstance(outer.Get(), IShape::kIid, &object), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(object, nullptr);
  outer.Reset();

  // An object without the interface is created, refused and destroyed again.
  object = reinterpret_cast<void*>(1);
  EXPECT_EQ(factory->CreateInstance(nullptr, INotOffered::kIid, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(factory->CreateInstance(nullptr, IShape::kIid, nullptr), E_POINTER);
  // The creator's exception must not cross the interface; the caller sees it as a result code.
  EXPECT_EQ(FactoryOf(kFailingClass)->CreateInstance(nullptr, IShape::kIid, &object), E_FAIL);
  // The factory pointer is still held here, so holding a factory does not count as a live object.
  EXPECT_EQ(com::ComServer::ObjectCount(), 0);
}

TEST(ClassFactory, LockServerKeepsTheServerLoaded) {
  com::ComPtr<IClassFactory> factory = FactoryOf(kSquareClass);
  // A lock alone, with no object alive, must keep the server loaded. It has to be paired with
  // LockServer(false), or later tests would find the server still in use.
  EXPECT_EQ(factory->LockServer(true), S_OK);
  EXPECT_EQ(com::ComServer::CanUnloadNow(), S_FALSE);
  EXPECT_EQ(factory->LockServer(false), S_OK);
  EXPECT_EQ(com::ComServer::CanUnloadNow(), S_OK);
}

TEST(ComServer, GetClassObjectOfAnUnknownClassOrInterface) {
  void* object = reinterpret_cast<void*>(1);
  EXPECT_EQ(com::ComServer::GetClassObject(com::MakeGuid("{11111111-2222-3333-4444-5555555555FF}"), IClassFactory::kIid,
                                           &object),
            CLASS_E_CLASSNOTAVAILABLE);
  EXPECT_EQ(object, nullptr);
  // The class is known this time but its factory is no IShape, hence a different code from the
  // unknown class above.
  EXPECT_EQ(com::ComServer::GetClassObject(kSquareClass, IShape::kIid, &object), E_NOINTERFACE);
  EXPECT_EQ(object, nullptr);
  EXPECT_EQ(com::ComServer::GetClassObject(kSquareClass, IClassFactory::kIid, nullptr), E_POINTER);
}

}  // namespace
