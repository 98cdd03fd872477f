// Reading a saved return back through the module, in a module manager of
// the test's own: what the file holds, not what the window shows.
#include <QProcess>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/shell/modules/liveobjects.h"
#include "app/shell/modules/moduleloader.h"
#include "app/shell/modules/modulemanager.h"
#include "app/shell/modules/qt/fiscoraservices.h"
#include "app/shell/qt/program/mainwindow.h"
#include "app/shell/tests/testservices.h"
#include "app/tests/journeys/journey.h"
#include "framework/datamodel.h"
#include "framework/eval/fixedformat.h"
#include "framework/fieldref.h"
#include "framework/module/fieldflags.h"
#include "framework/module/hostinterfaces.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbfile.h"
#include "framework/module/ikbmodule.h"
#include "framework/module/isinglegroup.h"
#include "framework/spreadcalcdata.h"
#include "framework/variantstream.h"
#include "platform/testing/programfolder.h"
#include "retcalcpath.h"
#include "testpaths.h"

namespace journeys {

namespace {

// The module is one per process: while the window runs, the file is opened
// through the module the window loaded (a second module manager would hand
// the module services that go before the window's files do); with no window,
// through a manager of its own.
class SavedReturn {
 public:
  // Failures don't throw. They leave file_ null and the reason in error_, which Opened() and
  // Error() report and Value() returns in place of a stored value.
  SavedReturn(const std::filesystem::path& path, IKBServices* windowServices) {
    if (!std::filesystem::exists(path)) {
      error_ = "no file " + path.string();
      return;
    }
    const std::u16string name = Utf8ToWide(path.string());
    if (windowServices != nullptr) {
      // When no module claims the file, file_ stays null and the general message at the end of the
      // constructor applies.
      com::ComPtr<IKBModule> module = windowServices->FindModuleForFile(name, 0, kPurposeOpenReturn);
      if (module) file_ = module->OpenFile(name, true);
    } else {
      // The services are set before the modules load. If loading fails, the early return keeps
      // whatever reason LoadModules put in error_ from being replaced by the general message
      // below.
      manager_.SetServices(com::ComPtr<IKBServices>(services_.Get()));
      if (!shell::LoadModules(manager_, platform::testing::ProgramFolder().string(), false, error_)) return;
      file_ = services_->OpenFile(name, true);
    }
    if (!file_) error_ = "the module did not open " + path.string();
  }
  // The file is let go while the services and the manager it was opened through still stand.
  ~SavedReturn() { file_ = nullptr; }

  bool Opened() const { return file_ != nullptr; }
  const std::string& Error() const { return error_; }

  // Answers as text for every aspect of a box. What can't be read comes back in angle brackets, so
  // a comparison fails showing the reason instead of reading a null pointer or passing as 0.00.
  std::string Value(const TBox& box) {
    if (!file_) return "<" + error_ + ">";
    IKBClient* client = box.Spouse ? file_->GetSpouse() : file_->GetClient();
    if (client == nullptr) return "<no spouse>";
    // Box copy 3 is looked up as copy 2; copies 1 and 0 both give copy 0, so the subtraction never
    // wraps below zero in the unsigned field.
    TQReference ref;
    ref.Form = static_cast<std::int16_t>(box.Group);
    // The navigator's copy #1 is the data model's copy 0.
    ref.Copy = static_cast<std::uint8_t>(box.Copy > 0 ? box.Copy - 1 : 0);
    ref.Row = box.Row;
    ref.Field = box.Field;
    ref.Kind = box.Kind;
    if (box.Aspect == TAspect::Tape || box.Aspect == TAspect::Memo) {
      TAttachmentAbstract* attachment = client->FindAttachment(ref);
      if (box.Aspect == TAspect::Memo) return attachment != nullptr ? attachment->GetNoteText() : "<none>";
      if (attachment == nullptr || !attachment->HasWorksheet() || attachment->GetWorksheet() == nullptr)
        return "<none>";
      return FormatAmountFixed(attachment->GetWorksheet()->GetTotal(), 18, 2, '.');
    }
    ISingleGroup* group = client->GetFieldGroup(ref, false);
    if (group == nullptr) return "<no group>";
    if (box.Aspect == TAspect::Override || box.Aspect == TAspect::ReviewMark) {
      // Flags are fetched by the box's kind, and a kind that is neither choice nor text is read as
      // a number, as in the switch below.
      const std::int32_t flags = box.Kind == kQRefChoice ? group->GetChoiceFlags(box.Field)
                                 : box.Kind == kQRefText ? group->GetTextFlags(box.Field)
                                                         : group->GetNumberFlags(box.Field);
      if (box.Aspect == TAspect::Override) return (flags & ofaOverride) != 0 ? "overridden" : "not overridden";
      // The mark is masked out of the other flags and shifted down, so it reads as a plain number,
      // 0 when none of its bits is set.
      return std::to_string((flags & ffReviewMarkMask) >> kReviewMarkShift);
    }
    switch (box.Kind) {
      case kQRefChoice: return std::to_string(group->GetChoice(box.Field));
      case kQRefText: return group->GetText(box.Field);
      // Expected amounts need two decimals and no thousands separator: 1250 reads "1250.00", and a
      // date held as day count 18322 reads "18322.00".
      default: return FormatAmountFixed(group->GetNumber(box.Field), 18, 2, '.');
    }
  }

  // Whether the return keeps a record of the form or guide step at the copy
  // (the data model's copy).
  bool HasRecord(std::int32_t form, std::int16_t copy) {
    // Looks only at the client's records, not the spouse's. An unopened file also answers false,
    // so callers check Opened() to tell the two apart.
    IKBClient* client = file_ ? file_->GetClient() : nullptr;
    return client != nullptr && client->FindFormRecord(MakeFormRef(form, copy, 0), false) != nullptr;
  }

 private:
  std::string error_;
  // Outlives the manager: the modules report to it as the manager lets them go.
  TLiveObjects live_{[] { return false; }, [] {}};
  // The order of these members matters: services_ is built from manager_ and live_, so it must
  // come after both, and file_ comes last so that it is destroyed first.
  TModuleManager manager_{"\\Software\\Orvane\\JourneyReadBack"};
  com::ComPtr<shelltest::TestServices> services_{new shelltest::TestServices(manager_, live_)};
  com::ComPtr<IKBFile> file_;
};

// Names a box in failure messages. The table is indexed by the numeric value of the aspect, so its
// entries must keep the enum's order, and a new aspect needs an entry here or the index runs past
// the end.
std::string BoxName(const TBox& box) {
  static const char* const kAspects[] = {"", "tape of ", "memo of ", "override of ", "review mark of "};
  return std::string(kAspects[static_cast<int>(box.Aspect)]) + (box.Spouse ? "spouse " : "") + "group " +
         std::to_string(box.Group) + " copy " + std::to_string(box.Copy) + " row " + std::to_string(box.Row) +
         " field " + std::to_string(box.Field) + " kind " + std::to_string(box.Kind);
}

// One run of the calculator, its standard input empty.
struct TCalculatorRun {
  bool Finished = false;
  int ExitCode = -1;
  std::string Output;
  std::string Errors;
};

// Blocks for up to 30 seconds. ExitCode means something only when Finished is true, so callers
// check Finished first.
TCalculatorRun RunCalculator(const QStringList& arguments) {
  QProcess retcalc;
  // A read from standard input meets its end at once instead of waiting on a pipe nobody writes
  // to.
  retcalc.setStandardInputFile(QProcess::nullDevice());
  retcalc.start(QString::fromStdString(RETCALC_PATH), arguments);
  TCalculatorRun run;
  run.Finished = retcalc.waitForFinished(30000);
  run.ExitCode = retcalc.exitCode();
  run.Output = retcalc.readAllStandardOutput().toStdString();
  run.Errors = retcalc.readAllStandardError().toStdString();
  return run;
}

}  // namespace

// Uses EXPECT rather than ASSERT because ASSERT can't return from a function with a result; after
// a failure the caller still gets whatever was printed.
std::string Journey::CalculatorPrints(const std::string& name, const std::string& option) {
  const TCalculatorRun run = RunCalculator(
      {QStringLiteral("--open"), QString::fromStdString(HomeFile(name).string()), QString::fromStdString(option)});
  EXPECT_TRUE(run.Finished) << "retcalc did not finish";
  EXPECT_EQ(run.ExitCode, 0) << run.Errors;
  return run.Output;
}

// The empty password picks the longer overload; without a third argument this would call itself.
void Journey::MakeReturn(const std::string& name, const std::string& fixture) { MakeReturn(name, fixture, {}); }

// Saves a return made from the fixture, on top of the return named by from when one is given.
// ASSERT leaves only this function, so the calling test runs on after a failure.
void Journey::MakeReturn(const std::string& name, const std::string& fixture, const std::string& password,
                         const std::string& from) {
  const std::filesystem::path input = std::filesystem::path(FISCORA_SOURCE_DIR) / "app/tests/journeys/data" / fixture;
  QStringList arguments{QStringLiteral("--save"), QString::fromStdString(HomeFile(name).string())};
  if (!password.empty()) {
    const std::filesystem::path passwordFile = HomeFile(name + ".password");
    // The temporary stream is closed at the end of this statement, so the password is on disk
    // before the calculator starts.
    std::ofstream(passwordFile) << password << '\n';
    arguments << QStringLiteral("--password-file") << QString::fromStdString(passwordFile.string());
  }
  if (!from.empty()) arguments << QStringLiteral("--open") << QString::fromStdString(HomeFile(from).string());
  arguments << QString::fromStdString(input.string());
  const TCalculatorRun run = RunCalculator(arguments);
  ASSERT_TRUE(run.Finished) << "retcalc did not finish";
  ASSERT_EQ(run.ExitCode, 0) << run.Errors;
}

std::string Journey::StoredValue(const std::string& name, const TBox& box) {
  return SavedReturn(HomeFile(name), OpenWindowServices()).Value(box);
}

// Keeps the order of the forms asked for. The copy counts from 0, unlike a box's copy. A file that
// won't open fails the test and gives an empty list.
std::vector<std::int32_t> Journey::StoredRecords(const std::string& name, const std::vector<std::int32_t>& forms,
                                                 std::int16_t copy) {
  SavedReturn saved(HomeFile(name), OpenWindowServices());
  if (!saved.Opened()) ADD_FAILURE() << saved.Error();
  std::vector<std::int32_t> kept;
  for (std::int32_t form : forms)
    if (saved.HasRecord(form, copy)) kept.push_back(form);
  return kept;
}

// The file is opened once for all the boxes, and each mismatch is reported without stopping the
// rest. A failed opening is reported once, not again for every box.
void Journey::ExpectStored(const std::string& name, const std::vector<TStoredValue>& expected) {
  SavedReturn saved(HomeFile(name), OpenWindowServices());
  if (!saved.Opened()) {
    ADD_FAILURE() << saved.Error();
    return;
  }
  for (const TStoredValue& value : expected)
    EXPECT_EQ(saved.Value(value.Box), value.Value) << name << ": " << BoxName(value.Box);
}

void Journey::ExpectStored(const std::string& name, const QString& password,
                           const std::vector<TStoredValue>& expected) {
  // The password step runs before the file is opened, so the answer is ready when opening asks for
  // it; the last call checks that it was used.
  TypePassword(password).Do(*this);
  ExpectStored(name, expected);
  ExpectArmedDialogAnswered();
}

}  // namespace journeys
