/*
 * Drives the calculation module as a COM server. The constructor loads, registers and starts it,
 * Open obtains a return from it, and the other methods work on that return through its client and
 * form set. Open therefore has to come before fields are set or copies ensured, while LoadPage
 * answers a missing form set with an exception.
 */
#include "app/viewer/shot/shotreturn.h"

#include <dlfcn.h>

#include <filesystem>
#include <stdexcept>

#include "framework/datamodel.h"
#include "framework/filer.h"
#include "framework/module/classids.h"
#include "framework/module/ikbclient.h"
#include "framework/module/ikbformset.h"
#include "framework/moduledef/datastructure.h"
#include "framework/moduledef/formdef.h"
#include "framework/pageformat/pagedata.h"
#include "platform/com/createobject.h"
#include "platform/com/serverexports.h"

namespace {

// The cast is unchecked: the caller must name the function type that really belongs to the export.
template <class F>
F ExportOf(void* library, const char* name) {
  auto function = reinterpret_cast<F>(dlsym(library, name));
  if (!function) throw std::runtime_error(std::string("the module lacks ") + name);
  return function;
}

// Text passes through unparsed; every other kind must parse as an amount, held in ten-thousandths.
// Kind 0 keeps that scale, and any remaining kind is taken as a choice.
Variant ValueOf(const TFieldAssignment& field) {
  if (field.Kind == 1) return Variant::FromString(field.Value);
  const std::optional<int64_t> amount = ParseAmountText(field.Value);
  const std::string ref = field.Group + "[" + std::to_string(field.Index) + "]";
  if (!amount) throw std::runtime_error("not a number for " + ref + ": " + field.Value);
  if (field.Kind == 0) return Variant::FromCurrency(*amount);
  // A choice: a whole number from 0 to 255.
  if (*amount % 10000 != 0 || *amount < 0 || *amount > 255 * 10000)
    throw std::runtime_error("not a choice for " + ref + ": " + field.Value);
  // The checks above make the division exact and the narrowing lossless: "2" parses to 20000 and
  // gives 2, while "2.5" (25000) and "256" (2560000) were refused.
  return Variant::FromUInt8(static_cast<uint8_t>(*amount / 10000));
}

}  // namespace

TShotReturn::TShotReturn(const std::string& modulePath) {
  void* library = com::LoadServerLibrary(modulePath);
  if (!library) throw std::runtime_error("cannot load " + modulePath);
  // Registration comes first because CreateComObject below is given only a class id, not the
  // library.
  if (ExportOf<com::DllRegisterServerFunc>(library, com::kDllRegisterServer)() != S_OK)
    throw std::runtime_error("the module did not register");
  module_ = com::CreateComObject(ret2003::kModuleClassId).As<IKBModule>();
  if (!module_) throw std::runtime_error("the module did not start");
}

TShotReturn::~TShotReturn() {
  // The return came from the module, so it is released before it.
  file_ = nullptr;
  module_ = nullptr;
}

void TShotReturn::Open(const std::string& path) {
  file_ = path.empty() ? module_->CreateFile(kWordFalse)
                       : module_->OpenFile(std::filesystem::path(path).u16string(), false);
  if (!file_ || !file_->GetClient()) throw std::runtime_error("cannot open the return " + path);
}

void TShotReturn::SetFields(const std::vector<TFieldAssignment>& fields) {
  // Nothing to write means no recalculation either.
  if (fields.empty()) return;
  // Rows are made before their values are converted, and the recalculation runs once after the
  // last field. A value that throws leaves the earlier fields written but not recalculated.
  for (const TFieldAssignment& field : fields) {
    MakeRow(field);
    file_->SetFieldByCode(0, field.Group, ValueOf(field), field.Kind, field.Index, field.Row, 0);
  }
  file_->Recalculate();
}

// A table's row is made before a field of it is written; a row past the
// table's last one is no row.
void TShotReturn::MakeRow(const TFieldAssignment& field) {
  TDataStructure* structure = FormSet() != nullptr ? FormSet()->GetDataStructure() : nullptr;
  const int32_t group = structure != nullptr ? structure->IndexOfName(field.Group) : -1;
  // An unknown group makes no row and raises no error here; the write that follows still gets the
  // name.
  if (group < 0) return;
  TQReference ref = NoQReference();
  // The group's index in the data structure travels in the Form member.
  ref.Form = static_cast<int16_t>(group);
  ref.Row = field.Row;
  ref.Field = field.Index;
  ref.Kind = static_cast<uint8_t>(field.Kind);
  // Called for its effect of making the row; the result is not needed.
  Client()->GetFieldGroup(ref, true);
}

int16_t TShotReturn::EnsureCopy(int16_t form, int16_t copy) { return Client()->EnsureFormCopy(form, copy); }

IKBClient* TShotReturn::Client() const { return file_ ? file_->GetClient() : nullptr; }

// Null while no return is open, which MakeRow and LoadPage both test for.
IKBFormSet* TShotReturn::FormSet() const { return file_ ? file_->GetFormSet() : nullptr; }

std::unique_ptr<THTMLData> TShotReturn::LoadPage(int16_t form) {
  IKBFormSet* formSet = FormSet();
  // A missing form set and an unknown form end in the same exception. The page order test relies
  // on such exceptions to pass over numbers without a page.
  TFormInformationAbstract* info = formSet ? formSet->GetFormInfo(form, 0) : nullptr;
  if (!info) throw std::runtime_error("no form " + std::to_string(form));
  std::unique_ptr<TStream> stream = info->OpenPageStream(kPageSourceModule, true);
  if (!stream) throw std::runtime_error("form " + std::to_string(form) + " has no page");
  auto page = std::make_unique<THTMLData>();
  // The filer takes over the stream and is needed only while the page loads; the caller owns the
  // page.
  TKBFiler filer(std::move(stream));
  page->Load(filer);
  return page;
}
