// Feeds arbitrary bytes to the readers of a client's lists: form records,
// a snapshot, the topic stack, print jobs, a window list and the user
// data. The first byte picks the reader, the second the file-format version. Damage must end in the
// readers' own errors; whatever is read must write back to bytes that read
// and write back the same again.
#include <cstddef>
#include <cstdint>

#include "framework/filer.h"
#include "framework/fuzz/roundtrip.h"
#include "framework/stream.h"
#include "module/client/formrecords.h"
#include "module/client/printjobs.h"
#include "module/client/snapshot.h"
#include "module/client/testing/clientfixture.h"
#include "module/client/topicstack.h"
#include "module/client/userdata.h"
#include "module/client/windowlists.h"

namespace {

// The test module, with one print job "JOB".
class FuzzOwner final : public TClientListOwner {
 public:
  FuzzOwner() {
    defs.printJobs.push_back(std::make_unique<TPrintJob>());
    defs.printJobs.back()->Name = "JOB";
  }
  TClientDefinitions& Definitions() override { return defs; }
  std::int32_t ListVersion() override { return version; }

  clienttest::FakeDefinitions defs;
  std::int32_t version = kNewestListVersion;
};

FuzzOwner owner;

struct FormRecords {
  TFormSelectionList list{&owner};
  void Load(TKBFiler& filer) { list.Load(filer); }
  void Save(TKBFiler& filer) { list.Save(filer); }
};

struct SnapShot {
  TSnapShot snapShot{&owner};
  void Load(TKBFiler& filer) { snapShot.Load(filer); }
  void Save(TKBFiler& filer) { snapShot.Save(filer); }
};

struct Topics {
  TTopicStack stack{&owner};
  void Load(TKBFiler& filer) { stack.Load(filer); }
  void Save(TKBFiler& filer) { stack.Save(filer); }
};

struct UserData {
  TUserDataList list;
  void Load(TKBFiler& filer) { list.Load(filer); }
  void Save(TKBFiler& filer) { list.Save(filer); }
};

struct PrintJobs {
  TClientPrintJobList list{&owner};
  void Load(TKBFiler& filer) { list.Load(filer); }
  void Save(TKBFiler& filer) { list.Save(filer); }
};

struct WindowList {
  TWindowFormList list{&owner};
  void Load(TKBFiler& filer) { list.Load(filer); }
  void Save(TKBFiler& filer) { list.Save(filer); }
};

template <class Record>
void Check(const std::uint8_t* data, std::size_t size, std::int32_t version) {
  fuzzing::CheckRoundTrip<Record>(
      data, size,
      [version](Record& record, TKBFiler& filer) {
        owner.version = version;
        record.Load(filer);
      },
      [](Record& record, TKBFiler& filer) {
        owner.version = kNewestListVersion;
        record.Load(filer);
      });
}

constexpr std::int32_t kOldestListVersion = 258;

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::int32_t version = kOldestListVersion + data[1] % (kNewestListVersion - kOldestListVersion + 1);
  const std::uint8_t* bytes = data + 2;
  const std::size_t length = size - 2;
  switch (data[0] % 6) {
    case 0: Check<FormRecords>(bytes, length, version); break;
    case 1: Check<SnapShot>(bytes, length, version); break;
    case 2: Check<Topics>(bytes, length, version); break;
    case 3: Check<PrintJobs>(bytes, length, version); break;
    case 4: Check<WindowList>(bytes, length, version); break;
    default: Check<UserData>(bytes, length, version); break;
  }
  return 0;
}
