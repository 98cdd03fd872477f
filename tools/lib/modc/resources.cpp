/*
 * Converts the INDEX, LANGUAGEINDEX and DICTIONARY resources between stored bytes and directive
 * text. Read and Write run a filer over memory, so both must take the fields in the same order.
 * Print writes directives, and Apply finds the handler for a directive's keyword in a table; the
 * handler checks the line and sets a field or adds a record. Lines act in sequence: groups stand
 * before lines that name them, an imagelist before its images, a printjob before its items. Where
 * an IndexResource pointer is passed, null means a dump, whose groups are plain numbers.
 */
#include "tools/lib/modc/resources.h"

#include <cstring>
#include <memory>
#include <sstream>

#include "framework/filer.h"
#include "framework/moduledef/dictionaryindex.h"
#include "framework/moduledef/fielddefinitionindex.h"
#include "framework/moduledef/fieldindexes.h"
#include "framework/moduledef/fieldinformation.h"
#include "framework/moduledef/formlistindex.h"
#include "framework/moduledef/resourcenames.h"
#include "framework/object.h"
#include "framework/stream.h"
#include "tools/lib/modc/interview.h"

namespace modc {

// The filer owns the stream, so the raw pointer is good only while filer lives; the result is
// built before filer is destroyed.
std::vector<uint8_t> Serialize(const std::function<void(TKBFiler&)>& write) {
  auto owned = std::make_unique<TMemoryStream>();
  TMemoryStream* stream = owned.get();
  TKBFiler filer(std::move(owned));
  write(filer);
  return stream->Bytes();
}

// Bytes left over mean that the read callback does not match the stored layout, so they are an
// error and not ignored. what names the resource in the message.
void Deserialize(const std::vector<uint8_t>& bytes, const std::string& what,
                 const std::function<void(TKBFiler&)>& read) {
  TKBFiler filer(std::make_unique<TMemoryStream>(bytes));
  read(filer);
  if (filer.Remaining() != 0)
    throw ESourceError(what + ": " + std::to_string(filer.Remaining()) + " bytes left after the last value");
}

// A kind without a name is written as its number, which KindOf reads back.
std::string KindName(uint8_t kind) {
  switch (kind) {
    case kQRefNumber: return "number";
    case kQRefText: return "text";
    case kQRefChoice: return "choice";
    default: return std::to_string(kind);
  }
}

// Takes the three names or a number from 0 to 255, the reverse of KindName.
uint8_t KindOf(const Directive& d, const std::string& name) {
  if (name == "number") return kQRefNumber;
  if (name == "text") return kQRefText;
  if (name == "choice") return kQRefChoice;
  auto v = ParseInteger(name);
  if (!v || *v < 0 || *v > 255) d.Fail("unknown value kind " + name);
  return static_cast<uint8_t>(*v);
}

namespace {

// Runs the handler a keyword table gives the directive's keyword; false when
// the table has none.
template <class Table, class... Args>
bool DispatchDirective(const Table& table, const Directive& d, Args&&... args) {
  // Forwarding the arguments inside the loop is sound because the function returns right after the
  // first match, so they are passed on once.
  for (const auto& [keyword, handler] : table) {
    if (d.Keyword == keyword) {
      handler(std::forward<Args>(args)...);
      return true;
    }
  }
  return false;
}

// The position in this table is the value stored in the group's Flags, so the order must not
// change: "copies" is 2.
const char* const kGroupKinds[] = {"page", "table", "copies", "tablecopies"};

std::string Hex(const void* data, std::size_t size) { return HexBytes(static_cast<const uint8_t*>(data), size); }

// N comes from the target array, so the expected length follows the field's declared size. An
// absent option leaves out as it was: its text is empty, ParseHex gives an empty vector, and the
// length test and the copy are both skipped.
template <std::size_t N>
void HexInto(const Directive& d, const std::string& name, uint8_t (&out)[N]) {
  auto bytes = ParseHex(d.Text(name));
  if (!bytes || (d.Has(name) && bytes->size() != N))
    d.Fail(name + ": " + std::to_string(N) + " bytes in hexadecimal expected");
  if (d.Has(name)) std::memcpy(out, bytes->data(), N);
}

// "kind:form:field,..." of 5-byte cross references.
std::vector<TXRef> ParseLinks(const Directive& d, const std::string& text) {
  std::vector<TXRef> links;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t comma = text.find(',', start);
    if (comma == std::string::npos) comma = text.size();
    std::vector<int64_t> parts;
    std::string part = text.substr(start, comma - start);
    std::size_t s = 0;
    // Runs up to and including the end of the part, so "1:20:" yields an empty third number and
    // fails instead of passing as two. "1:20:5" gives kind 1, form 20, field 5.
    while (s <= part.size()) {
      std::size_t colon = part.find(':', s);
      if (colon == std::string::npos) colon = part.size();
      auto v = ParseInteger(part.substr(s, colon - s));
      if (!v) d.Fail("bad link " + part);
      parts.push_back(*v);
      s = colon + 1;
    }
    if (parts.size() != 3) d.Fail("a link is kind:form:field, not " + part);
    links.push_back({static_cast<uint8_t>(parts[0]), static_cast<int16_t>(parts[1]), static_cast<int16_t>(parts[2])});
    start = comma + 1;
  }
  return links;
}

std::string PrintLinks(const std::vector<TXRef>& links) {
  std::string out;
  for (std::size_t i = 0; i < links.size(); ++i) {
    if (i) out += ',';
    out += std::to_string(links[i].Kind) + ":" + std::to_string(links[i].Form) + ":" + std::to_string(links[i].Field);
  }
  return out;
}

// The range is checked before the cast, so an out-of-range value fails with its line instead of
// wrapping. U8 works the same way for 0 to 255.
int16_t I16(const Directive& d, const char* name, int64_t fallback) {
  return static_cast<int16_t>(d.Int(name, fallback, -32768, 32767));
}
uint8_t U8(const Directive& d, const char* name, int64_t fallback) {
  return static_cast<uint8_t>(d.Int(name, fallback, 0, 255));
}
// Accepts the unsigned notation too: 0xFFFFFFFF passes the check and is stored as -1, which suits
// masks and colours.
int32_t I32(const Directive& d, const char* name, int64_t fallback) {
  return static_cast<int32_t>(d.Int(name, fallback, INT32_MIN, UINT32_MAX));
}

std::string PrintImageList(const char* which, const ImageList& list) {
  std::ostringstream out;
  out << "imagelist " << which << " width=" << list.Width << " height=" << list.Height << " max=" << list.MaxCount
      << " grow=" << list.Grow << " background=" << list.BackgroundColor << " flags=" << list.Flags
      << " overlays=" << JoinInts({list.Overlays[0], list.Overlays[1], list.Overlays[2], list.Overlays[3]}) << "\n";
  // The images follow the line with the list's size because ApplyImage measures each one against
  // it.
  for (const auto& image : list.Images) {
    out << "image " << which << " ";
    for (uint32_t pixel : image) {
      // Eight digits and the closing zero. The highest byte comes first, the order in which
      // ApplyImage puts a pixel together.
      char buffer[9];
      std::snprintf(buffer, sizeof buffer, "%08X", pixel);
      out << buffer;
    }
    out << "\n";
  }
  return out.str();
}

}  // namespace

std::string PrintRef(const TQReference& ref) {
  return std::to_string(ref.Form) + ":" + std::to_string(ref.Copy) + ":" + std::to_string(ref.Row) + ":" +
         std::to_string(ref.Field) + ":" + KindName(ref.Kind);
}

// "group:copy:row:field:kind", the group by number or (with groups) by name.
TQReference ParseRef(const Directive& d, const std::string& text, IndexResource* groups) {
  std::vector<std::string> parts;
  std::size_t s = 0;
  // The loop includes the end of the text, so a closing colon counts as an empty fifth part rather
  // than vanishing. "3:1:0:12:number" gives group 3, copy 1, row 0, field 12.
  while (s <= text.size()) {
    std::size_t colon = text.find(':', s);
    if (colon == std::string::npos) colon = text.size();
    parts.push_back(text.substr(s, colon - s));
    s = colon + 1;
  }
  if (parts.size() != 5) d.Fail("a field reference is group:copy:row:field:kind, not " + text);
  auto copy = ParseInteger(parts[1]);
  auto row = ParseInteger(parts[2]);
  auto field = ParseInteger(parts[3]);
  if (!copy || !row || !field || *copy < 0 || *copy > 255 || *row < 0 || *row > 32767 || *field < 0 || *field > 32767)
    d.Fail("bad field reference " + text);
  TQReference ref;
  // With groups the group must exist. Without them any 16-bit number is taken, also a negative
  // one: a form with no first field is printed with group -1, which GroupOf would refuse.
  if (groups) {
    ref.Form = groups->GroupOf(d, parts[0]);
  } else {
    auto group = ParseInteger(parts[0]);
    if (!group || *group < -32768 || *group > 32767) d.Fail("bad group in " + text);
    ref.Form = static_cast<int16_t>(*group);
  }
  ref.Copy = static_cast<uint8_t>(*copy);
  ref.Row = static_cast<int16_t>(*row);
  ref.Field = static_cast<int16_t>(*field);
  ref.Kind = KindOf(d, parts[4]);
  return ref;
}

// ---- INDEX ----

IndexResource::IndexResource() { Defaults.SetDuplicates(kDuplicatesError); }

// Keeps a combination's place in the list equal to the copy family of its groups. One without
// groups has no family and simply goes in next.
void IndexResource::PlaceCombination(const Directive& d, TRecordPtr<TCombinationGroup> combination) {
  if (combination->GroupIds.empty()) {
    Combinations.Insert(std::move(combination));
    return;
  }
  // The first group sets the family; the loop then requires the same of the others.
  const int16_t id = Groups.Item(combination->GroupIds.front())->Attributes.GroupId;
  for (int16_t group : combination->GroupIds) {
    if (Groups.Item(group)->Attributes.GroupId != id) d.Fail("the groups of a combination share one copy family");
  }
  // A place filled by the loop below counts as taken as well, so combinations are given in rising
  // order of family. With 2 in the list and family 5, three empty ones are added and the new one
  // becomes number 5.
  if (id < Combinations.Count()) d.Fail("copy family " + std::to_string(id) + " has a combination already");
  while (Combinations.Count() < id) Combinations.Insert(MakeRecord<TCombinationGroup>());
  Combinations.Insert(std::move(combination));
}

int16_t IndexResource::GroupOf(const Directive& d, const std::string& text) {
  // A number is tried first, so a group whose name reads as a number cannot be reached by that
  // name.
  if (auto v = ParseInteger(text)) {
    if (*v < 0 || *v >= Groups.Count()) d.Fail("no group number " + text);
    return static_cast<int16_t>(*v);
  }
  int32_t index = Groups.IndexOfName(text);
  if (index < 0) d.Fail("no group named " + text);
  return static_cast<int16_t>(index);
}

// The one list of members that both Read and Write hand on, so the two cannot drift apart. The
// values are matched by position, so a new member has to go in at the place ModuleIndexFields
// gives it.
ModuleIndexFields IndexResource::Fields() {
  return {Version,   AuditForm,         DefaultForm, BaseModule,  Combinations, Groups,  Divisions,   EdiElements,
          Defaults,  FormOrder,         Graphs,      IconsHot,    IndexList,    Prices,  IndexValue4, Printers,
          PrintJobs, FormTabImageIndex, Icons,       TypingNames, IndexValue6,  ToolBar, IndexValue7};
}

void IndexResource::Read(const std::vector<uint8_t>& bytes) {
  Deserialize(bytes, kModuleIndexResource, [&](TKBFiler& f) { ReadModuleIndex(f, Fields()); });
}

std::vector<uint8_t> IndexResource::Write() {
  return Serialize([&](TKBFiler& f) { WriteModuleIndex(f, Fields()); });
}

// Writes the lines in an order Apply can take back: groups before the combinations and defaults
// that name them, each image list before its images, each print job before its items.
std::string IndexResource::Print() {
  std::ostringstream out;
  out << "version " << Version << "\nauditform " << AuditForm << "\ndefaultform " << DefaultForm << "\nbasemodule "
      << BaseModule << "\n";
  for (int32_t i = 0; i < Groups.Count(); ++i) {
    const TDataStructureItem* g = Groups.Item(i);
    const auto& a = g->Attributes;
    // The group's number behind "#" is for the reader of the dump; ParseText drops it as a
    // comment.
    out << "group " << Quote(g->Name) << " kind=" << (a.Flags < 4 ? kGroupKinds[a.Flags] : std::to_string(a.Flags))
        << " choices=" << a.ChoiceCount << " texts=" << a.TextCount << " numbers=" << a.NumberCount
        << " id=" << a.GroupId << " marker=" << int(a.Marker) << " caption=" << Quote(g->Caption) << "  # " << i
        << "\n";
  }
  for (int32_t i = 0; i < Combinations.Count(); ++i) {
    const TCombinationGroup* c = Combinations.Item(i);
    out << "combination shared=" << int(c->Shared) << " links=" << PrintLinks(c->Links)
        << " groups=" << JoinInts({c->GroupIds.begin(), c->GroupIds.end()}) << "\n";
  }
  for (int32_t i = 0; i < Divisions.Count(); ++i) {
    auto* v = static_cast<TDivisionInfo*>(Divisions.At(i));
    out << "division " << Quote(v->Name) << " data=" << Hex(v->Data, sizeof v->Data) << "\n";
  }
  for (int32_t i = 0; i < EdiElements.Count(); ++i) {
    auto* e = static_cast<TEDIElement*>(EdiElements.At(i));
    out << "edi group=" << e->GroupNumber << " element=" << e->ElementNumber << " data=" << Hex(e->Data, sizeof e->Data)
        << "\n";
  }
  // PrintRef gives the group as a number, which GroupOf accepts in place of a name.
  for (int32_t i = 0; i < Defaults.Count(); ++i) {
    const TFieldDefault* v = Defaults.Item(i);
    out << "default ref=" << PrintRef(v->Field) << " amount=" << FormatAmount(v->Amount) << " text=" << Quote(v->Text)
        << " choice=" << int(v->Choice) << "\n";
  }
  out << "formorder " << JoinInts({FormOrder.Values().begin(), FormOrder.Values().end()}) << "\n";
  for (int32_t i = 0; i < Graphs.Count(); ++i) {
    auto* g = static_cast<TGraphInformation*>(Graphs.At(i));
    out << "graph " << Quote(g->Name) << " " << Quote(g->Definition) << "\n";
  }
  out << PrintImageList("hot", IconsHot.List());
  std::vector<int64_t> index;
  for (int32_t i = 0; i < IndexList.Count(); ++i) index.push_back(IndexList.Value(i));
  out << "indexlist " << JoinInts(index) << "\n";
  for (int32_t i = 0; i < Prices.Count(); ++i) {
    auto* p = static_cast<TPriceInformationItem*>(Prices.At(i));
    out << "price " << Quote(p->Name) << " data=" << Hex(p->Data.data(), p->Data.size()) << "\n";
  }
  out << "indexvalue4 " << IndexValue4 << "\n";
  for (int32_t i = 0; i < Printers.Count(); ++i) {
    auto* p = static_cast<TKBPrinterInformation*>(Printers.At(i));
    out << "printer " << Quote(p->Name) << " string=" << p->NameString
        << " settings=" << Hex(p->Settings.data(), p->Settings.size()) << "\n";
  }
  for (int32_t i = 0; i < PrintJobs.Count(); ++i) {
    TPrintJob* job = PrintJobs.Jobs(i);
    std::vector<int64_t> settings, strings;
    // Only Default is printed. IndexPrintJob sets Current from it again, and does the same with
    // the job's condition.
    for (const auto& s : job->Settings) settings.push_back(s.Default);
    for (int32_t n : job->CopyNameStrings) strings.push_back(n);
    out << "printjob " << Quote(job->Name) << " condition=" << Quote(job->DefaultJobCondition)
        << " caption=" << job->CaptionString << " settings=" << JoinInts(settings) << " option=" << int(job->Option)
        << " copystrings=" << JoinInts(strings) << "\n";
    // Items and copy names carry no job name: LastPrintJob ties them to the printjob line before
    // them, so they must be printed here and not in a loop of their own.
    for (int32_t k = 0; k < job->Count(); ++k) {
      const TPrintJobItem* item = job->Items(k);
      out << "jobitem groupkey=" << item->GroupKey << " copybits=" << item->CopyBits << " form=" << item->FormNo
          << " default=" << item->DefaultSelection << " position=" << item->Position << " selection=" << item->Selection
          << "\n";
    }
    for (int32_t k = 0; k < job->CopyNames.Count(); ++k) {
      auto* s = static_cast<TSparseStringItem*>(job->CopyNames.At(k));
      out << "copyname " << s->Key << " " << Quote(s->Text) << "\n";
    }
  }
  out << "formtabimage " << FormTabImageIndex << "\n";
  out << PrintImageList("normal", Icons.List());
  for (int32_t i = 0; i < TypingNames.Count(); ++i) {
    auto* s = static_cast<TSparseStringItem*>(TypingNames.At(i));
    out << "typingname " << s->Key << " " << Quote(s->Text) << "\n";
  }
  out << "indexvalue6 " << IndexValue6 << "\n";
  for (int32_t i = 0; i < ToolBar.Count(); ++i) {
    auto* b = static_cast<TToolBarButton*>(ToolBar.At(i));
    out << "toolbar form=" << b->FormNo << " copy=" << b->Copy << "\n";
  }
  out << "indexvalue7 " << IndexValue7 << "\n";
  return out.str();
}

namespace {

// Returns the list itself, not a copy, so the handlers change the resource in place. Fail does not
// return, so no value is needed after it.
ImageList& PickImageList(IndexResource& r, const Directive& d) {
  const std::string& which = d.Arg(0);
  if (which == "hot") return r.IconsHot.List();
  if (which == "normal") return r.Icons.List();
  d.Fail("image list hot or normal expected, not " + which);
}

void ApplyImageList(ImageList& list, const Directive& d) {
  d.ArgCount(1, 1);
  d.Allow({"width", "height", "max", "grow", "background", "flags", "overlays"});
  // Starts from a fresh list, so an imagelist line drops images added earlier and the options it
  // leaves out fall back to their defaults.
  list = ImageList();
  list.Width = static_cast<int32_t>(d.Int("width", 16, 1, 256));
  list.Height = static_cast<int32_t>(d.Int("height", 16, 1, 256));
  list.MaxCount = static_cast<int32_t>(d.Int("max", 0, 0, 65535));
  list.Grow = static_cast<int32_t>(d.Int("grow", 4, 0, 65535));
  list.BackgroundColor = static_cast<uint32_t>(d.Int("background", kImageListNoColor, 0, UINT32_MAX));
  list.Flags = static_cast<uint16_t>(d.Int("flags", list.Flags, 0, 65535));
  // Without the option the overlays keep the values of a new ImageList; with it all four must be
  // given.
  if (d.Has("overlays")) {
    auto overlays = IntList(d, d.Text("overlays"), -32768, 32767);
    if (overlays.size() != 4) d.Fail("four overlay indexes expected");
    for (int k = 0; k < 4; ++k) list.Overlays[k] = static_cast<int16_t>(overlays[k]);
  }
}

void ApplyImage(ImageList& list, const Directive& d) {
  d.ArgCount(2, 2);
  d.Allow({});
  const std::string& hex = d.Arg(1);
  // Uses the size set by the imagelist line. 16 by 16 pixels are 256, so the text must have 2048
  // digits.
  std::size_t pixels = static_cast<std::size_t>(list.Width) * list.Height;
  // This length check is what keeps the reads of four bytes per pixel below inside the decoded
  // bytes.
  if (hex.size() != pixels * 8) d.Fail("an image of " + std::to_string(pixels) + " pixels expected");
  auto bytes = ParseHex(hex);
  if (!bytes) d.Fail("bad hexadecimal pixels");
  std::vector<uint32_t> image(pixels);
  for (std::size_t i = 0; i < pixels; ++i) {
    const uint8_t* p = bytes->data() + i * 4;
    // The first byte is the highest, whatever the byte order of the machine: "00FF8040" becomes
    // 0x00FF8040, as PrintImageList wrote it.
    image[i] = (uint32_t{p[0]} << 24) | (uint32_t{p[1]} << 16) | (uint32_t{p[2]} << 8) | p[3];
  }
  list.Images.push_back(std::move(image));
}

}  // namespace

namespace {

// One handler per INDEX keyword. Records are owned by a pointer until their
// list takes them, so a directive that fails half-way leaks nothing.
using IndexHandler = void (*)(IndexResource& r, const Directive& d);

template <class T>
void SingleValue(const Directive& d, T& target, int64_t low, int64_t high) {
  // low and high must lie within T, since the cast that follows does not check again.
  d.ArgCount(1, 1);
  d.Allow({});
  target = static_cast<T>(d.ArgInt(0, low, high));
}

// A handler that sets one whole-number field of the index.
template <auto Member>
void SingleInt32(IndexResource& r, const Directive& d) {
  // The member is a template argument, so each field gets a plain function of its own that fits
  // the IndexHandler column of the table.
  SingleValue(d, r.*Member, INT32_MIN, INT32_MAX);
}

void IndexVersion(IndexResource& r, const Directive& d) { SingleValue(d, r.Version, -32768, 32767); }

void IndexGroup(IndexResource& r, const Directive& d) {
  d.ArgCount(1, 1);
  d.Allow({"kind", "choices", "texts", "numbers", "id", "marker", "caption"});
  auto item = MakeRecord<TDataStructureItem>();
  item->Name = d.Arg(0);
  item->Caption = d.Text("caption");
  std::string kind = d.Text("kind", "page");
  // 255 stands for no match: the loop replaces it by 0 to 3 when the name is in kGroupKinds, and
  // the test after it refuses the rest.
  item->Attributes.Flags = 255;
  for (uint8_t f = 0; f < 4; ++f)
    if (kind == kGroupKinds[f]) item->Attributes.Flags = f;
  if (item->Attributes.Flags == 255) d.Fail("kind is page, table, copies or tablecopies, not " + kind);
  item->Attributes.ChoiceCount = I16(d, "choices", 0);
  item->Attributes.TextCount = I16(d, "texts", 0);
  item->Attributes.NumberCount = I16(d, "numbers", 0);
  item->Attributes.GroupId = I16(d, "id", 0);
  item->Attributes.Marker = U8(d, "marker", 0);
  // Names must be unique because GroupOf finds a group by its name; a second one could not be told
  // from the first.
  if (r.Groups.IndexOfName(item->Name) >= 0) d.Fail("group " + d.Arg(0) + " is defined twice");
  r.Groups.Insert(std::move(item));
}

void IndexCombination(IndexResource& r, const Directive& d) {
  d.ArgCount(0, 0);
  d.Allow({"shared", "links", "groups"});
  auto c = MakeRecord<TCombinationGroup>();
  c->Shared = U8(d, "shared", 0);
  c->Links = ParseLinks(d, d.Text("links"));
  std::string groups = d.Text("groups");
  std::size_t s = 0;
  while (s < groups.size()) {
    std::size_t comma = groups.find(',', s);
    if (comma == std::string::npos) comma = groups.size();
    // Names are resolved at once, so the groups must be defined above this line. The order of the
    // list is kept, and PlaceCombination takes the family from the first.
    c->GroupIds.push_back(r.GroupOf(d, groups.substr(s, comma - s)));
    s = comma + 1;
  }
  if (c->Links.size() > 255 || c->GroupIds.size() > 255) d.Fail("at most 255 links and groups");
  r.PlaceCombination(d, std::move(c));
}

void IndexDivision(IndexResource& r, const Directive& d) {
  d.ArgCount(1, 1);
  d.Allow({"data"});
  auto v = MakeRecord<TDivisionInfo>();
  v->Name = d.Arg(0);
  // The digits expected follow from the size of Data; without data= the record keeps its initial
  // bytes.
  HexInto(d, "data", v->Data);
  r.Divisions.Insert(std::move(v));
}

void IndexEdi(IndexResource& r, const Directive& d) {
  d.ArgCount(0, 0);
  d.Allow({"group", "element", "data"});
  auto e = MakeRecord<TEDIElement>();
  e->GroupNumber = I16(d, "group", 0);
  e->ElementNumber = I16(d, "element", 0);
  HexInto(d, "data", e->Data);
  r.EdiElements.Insert(std::move(e));
}

void IndexDefault(IndexResource& r, const Directive& d) {
  d.ArgCount(0, 0);
  d.Allow({"ref", "amount", "text", "choice"});
  auto v = MakeRecord<TFieldDefault>();
  if (!d.Has("ref")) d.Fail("ref=group:copy:row:field:kind expected");
  // The resource itself is passed, so the group in ref= may be a name as well as a number.
  v->Field = ParseRef(d, d.Text("ref"), &r);
  // An absent amount is read as "0". amount=10.5 is stored as 105000, in units of a
  // ten-thousandth.
  auto amount = ParseAmount(d.Text("amount", "0"));
  if (!amount) d.Fail("bad amount " + d.Text("amount"));
  v->Amount = *amount;
  v->Text = d.Text("text");
  v->Choice = U8(d, "choice", 0);
  // The list is set to raise an error on duplicates; asking first lets the message name the file
  // and line.
  if (r.Defaults.Find(v->Field)) d.Fail("a second default for field " + d.Text("ref"));
  r.Defaults.Insert(std::move(v));
}

void IndexFormOrder(IndexResource& r, const Directive& d) {
  d.ArgCount(0, 1);
  d.Allow({});
  // A second formorder line replaces the first, and one without an argument leaves the order
  // empty. An indexlist line, by contrast, adds to what is there.
  r.FormOrder.Clear();
  for (int64_t v : IntList(d, d.Args.empty() ? "" : d.Arg(0), INT32_MIN, INT32_MAX))
    r.FormOrder.Values().push_back(static_cast<int32_t>(v));
}

void IndexGraph(IndexResource& r, const Directive& d) {
  d.ArgCount(2, 2);
  d.Allow({});
  auto g = MakeRecord<TGraphInformation>();
  g->Name = d.Arg(0);
  g->Definition = d.Arg(1);
  r.Graphs.Insert(std::move(g));
}

void IndexImageList(IndexResource& r, const Directive& d) { ApplyImageList(PickImageList(r, d), d); }

void IndexImage(IndexResource& r, const Directive& d) { ApplyImage(PickImageList(r, d), d); }

void IndexIndexList(IndexResource& r, const Directive& d) {
  d.ArgCount(0, 1);
  d.Allow({});
  // Adds to the list without clearing it, so long lists may be spread over several lines.
  for (int64_t v : IntList(d, d.Args.empty() ? "" : d.Arg(0), INT32_MIN, INT32_MAX))
    r.IndexList.Add(static_cast<int32_t>(v));
}

void IndexPrice(IndexResource& r, const Directive& d) {
  d.ArgCount(1, 1);
  d.Allow({"data"});
  auto p = MakeRecord<TPriceInformationItem>();
  p->Name = d.Arg(0);
  // HexInto needs a plain array to take the length from, so the bytes pass through this one. It
  // starts as zeros, which is what an absent data= stores.
  uint8_t data[3] = {};
  HexInto(d, "data", data);
  std::memcpy(p->Data.data(), data, 3);
  r.Prices.Insert(std::move(p));
}

void IndexPrinter(IndexResource& r, const Directive& d) {
  d.ArgCount(1, 1);
  d.Allow({"string", "settings"});
  auto p = MakeRecord<TKBPrinterInformation>();
  p->Name = d.Arg(0);
  p->NameString = I32(d, "string", 0);
  // The same detour as in IndexPrice, here for 18 bytes, or 36 digits.
  uint8_t settings[18] = {};
  HexInto(d, "settings", settings);
  std::memcpy(p->Settings.data(), settings, 18);
  r.Printers.Insert(std::move(p));
}

void IndexPrintJob(IndexResource& r, const Directive& d) {
  d.ArgCount(1, 1);
  d.Allow({"condition", "caption", "settings", "option", "copystrings"});
  auto job = std::make_unique<TPrintJob>();
  job->Name = d.Arg(0);
  job->DefaultJobCondition = d.Text("condition");
  // The condition in use starts out as the default one.
  job->JobCondition = job->DefaultJobCondition;
  job->CaptionString = I32(d, "caption", -1);
  auto settings = IntList(d, d.Text("settings"), INT32_MIN, INT32_MAX);
  // Settings come as a full set or not at all; a partial list is refused because its values are
  // matched by position alone.
  if (!settings.empty() && settings.size() != kPrintJobSettingCount)
    d.Fail(std::to_string(kPrintJobSettingCount) + " settings expected");
  // Both values are set, so a newly read job starts with its defaults in force.
  for (std::size_t i = 0; i < settings.size(); ++i)
    job->Settings[i].Default = job->Settings[i].Current = static_cast<int32_t>(settings[i]);
  job->Option = U8(d, "option", 0);
  for (int64_t v : IntList(d, d.Text("copystrings"), INT32_MIN, INT32_MAX))
    job->CopyNameStrings.push_back(static_cast<int32_t>(v));
  r.PrintJobs.Insert(job.release());
}

// The print job the job items and copy names that follow it belong to.
TPrintJob& LastPrintJob(IndexResource& r, const Directive& d) {
  // Checked before the index is computed, which would be -1 for an empty list.
  if (r.PrintJobs.Count() == 0) d.Fail("comes before any printjob");
  return *r.PrintJobs.Jobs(r.PrintJobs.Count() - 1);
}

void IndexCopyName(IndexResource& r, const Directive& d) {
  TPrintJob& job = LastPrintJob(r, d);
  d.ArgCount(2, 2);
  d.Allow({});
  // The key is limited to the places a job has for copy names, 0 to kCopyNameCount - 1; the text
  // is the second argument.
  job.CopyNames.SetString(static_cast<int32_t>(d.ArgInt(0, 0, kCopyNameCount - 1)), d.Arg(1));
}

void IndexJobItem(IndexResource& r, const Directive& d) {
  TPrintJob& job = LastPrintJob(r, d);
  d.ArgCount(0, 0);
  d.Allow({"groupkey", "copybits", "form", "default", "position", "selection"});
  auto item = MakeRecord<TPrintJobItem>();
  item->GroupKey = I32(d, "groupkey", 0);
  item->CopyBits = I32(d, "copybits", 1);
  item->FormNo = I16(d, "form", 0);
  item->DefaultSelection = I16(d, "default", 1);
  item->Position = I32(d, "position", 0);
  // Follows the item's default when not given, so it must be set after DefaultSelection: default=0
  // alone gives a selection of 0 as well.
  item->Selection = I16(d, "selection", item->DefaultSelection);
  job.Insert(std::move(item));
}

void IndexTypingName(IndexResource& r, const Directive& d) {
  d.ArgCount(2, 2);
  d.Allow({});
  r.TypingNames.SetString(static_cast<int32_t>(d.ArgInt(0, INT32_MIN, INT32_MAX)), d.Arg(1));
}

void IndexToolBar(IndexResource& r, const Directive& d) {
  d.ArgCount(0, 0);
  d.Allow({"form", "copy"});
  auto b = MakeRecord<TToolBarButton>();
  b->FormNo = I16(d, "form", 0);
  b->Copy = I16(d, "copy", 0);
  r.ToolBar.Insert(std::move(b));
}

// Ties each keyword to its handler. A keyword that Print writes must have an entry here, or its
// line cannot be read back; keywords must differ, because the first match is taken.
constexpr std::pair<std::string_view, IndexHandler> kIndexDirectives[] = {
    {"version", IndexVersion},
    {"auditform", SingleInt32<&IndexResource::AuditForm>},
    {"defaultform", SingleInt32<&IndexResource::DefaultForm>},
    {"basemodule", SingleInt32<&IndexResource::BaseModule>},
    {"indexvalue4", SingleInt32<&IndexResource::IndexValue4>},
    {"formtabimage", SingleInt32<&IndexResource::FormTabImageIndex>},
    {"indexvalue6", SingleInt32<&IndexResource::IndexValue6>},
    {"indexvalue7", SingleInt32<&IndexResource::IndexValue7>},
    {"group", IndexGroup},
    {"combination", IndexCombination},
    {"division", IndexDivision},
    {"edi", IndexEdi},
    {"default", IndexDefault},
    {"formorder", IndexFormOrder},
    {"graph", IndexGraph},
    {"imagelist", IndexImageList},
    {"image", IndexImage},
    {"indexlist", IndexIndexList},
    {"price", IndexPrice},
    {"printer", IndexPrinter},
    {"printjob", IndexPrintJob},
    {"jobitem", IndexJobItem},
    {"copyname", IndexCopyName},
    {"typingname", IndexTypingName},
    {"toolbar", IndexToolBar},
};

}  // namespace

// False means that the keyword is not one of this resource's, which the caller can act on; a known
// keyword with a bad line raises ESourceError instead.
bool IndexResource::Apply(const Directive& d) { return DispatchDirective(kIndexDirectives, d, *this, d); }

// ---- form definitions ----

TFormInformation* MakeFormDefinition(const Directive& d, IndexResource* groups) {
  // Builds the definition from a form source (groups given) or from a dump (groups null). In a
  // source, groups may be named and the copy family is checked; in a dump the numbers are taken as
  // printed.
  d.ArgCount(1, 1);
  // The names up to "sections" are those PrintFormDefinition writes, so an option added there must
  // be added here too. The last three occur in sources alone.
  d.Allow({"kind",     "datacat", "help",     "rsi",      "caption",   "short",   "qrefs",
           "groups",   "first",   "multi",    "groupid",  "category",  "order",   "flags",
           "a8",       "catbits", "formkind", "a13",      "a14",       "a16",     "a18",
           "a20",      "a21",     "a23",      "a25",      "a27",       "a29",     "a31",
           "a35",      "a37",     "embedded", "text1",    "condition", "title",   "printcondition",
           "template", "use",     "userfile", "sections", "working",   "printer", "icon"});
  // "working=N" (this form is form N's working page) is the compiler's, not
  // part of the stored definition.
  if (d.Has("working") && !groups) d.Fail("working belongs in a form source, not in a dump");
  // "printer=NAME" and "icon=NAME" are the compiler's too: it stores the
  // printer class's and the icon's index.
  if ((d.Has("printer") || d.Has("icon")) && !groups) d.Fail("printer and icon belong in a form source");
  auto form = std::make_unique<TFormInformation>();
  form->Number = static_cast<int32_t>(d.ArgInt(0, 0, 65535));
  form->Kind = U8(d, "kind", 0);
  // Sections share the form list but are objects of another class, made by MakeSectionDefinition
  // from a section line.
  if (form->Kind == kFormKindInterviewSection) d.Fail("kind 11 is an interview section, not a form");
  form->DataCategories = I32(d, "datacat", kAllCategories);
  form->HelpContext = I32(d, "help", 0);
  form->RSINumber = I16(d, "rsi", 0);
  form->SetCaption(d.Text("caption"));
  form->SetShortName(d.Text("short"));
  // References may be written signed or unsigned; a value above 2147483647 wraps to the negative
  // number with the same bits.
  for (int64_t v : IntList(d, d.Text("qrefs"), INT32_MIN, UINT32_MAX)) form->QRefs.push_back(static_cast<int32_t>(v));
  std::string list = d.Text("groups");
  std::size_t s = 0;
  while (s < list.size()) {
    std::size_t comma = list.find(',', s);
    if (comma == std::string::npos) comma = list.size();
    std::string item = list.substr(s, comma - s);
    if (groups) {
      // The order of the names matters: the first group decides the copy family of a multi-copy
      // form below.
      form->GroupIds.push_back(groups->GroupOf(d, item));
    } else {
      auto v = ParseInteger(item);
      if (!v) d.Fail("bad group " + item);
      form->GroupIds.push_back(static_cast<int16_t>(*v));
    }
    s = comma + 1;
  }
  if (form->QRefs.size() > 255 || form->GroupIds.size() > 255) d.Fail("at most 255 references and groups");
  if (d.Has("first")) {
    form->FirstQReference = ParseRef(d, d.Text("first"), groups);
  } else {
    // -1 marks a form without a first field, because 0 is a valid group number. It also appears in
    // the dump, where ParseRef takes it back.
    form->FirstQReference.Form = -1;
  }
  TFormAttributes& a = form->Attributes;
  a.IsMultiCopy = U8(d, "multi", 0);
  a.GroupId = I16(d, "groupid", 0);
  // Skipped for a dump, for a single-copy form and for a form without groups; these keep groupid=
  // as given, or 0.
  if (groups && a.IsMultiCopy != 0 && !form->GroupIds.empty()) {
    // A multi-copy form's copies are those of its first group's copy family,
    // which indexes the family's combination: the client adds, counts and
    // finds its copies there.
    const int16_t family = groups->Groups.Item(form->GroupIds.front())->Attributes.GroupId;
    // Tests for the option and not for 0, because 0 is a family too. If the first group has id 7,
    // leaving groupid out gives 7, and an explicit groupid=0 fails below.
    if (!d.Has("groupid")) a.GroupId = family;
    if (a.GroupId != family)
      d.Fail("groupid " + std::to_string(a.GroupId) + " is not the copy family " + std::to_string(family) +
             " of the form's first group");
  }
  a.Category = I16(d, "category", 0);
  a.OrderKey = I16(d, "order", 0);
  a.Flags = U8(d, "flags", 0);
  a.Attribute8 = I16(d, "a8", 0);
  // -1 has all bits set, so without catbits= no category bit is missing.
  a.CategoryBits = I16(d, "catbits", -1);
  a.FormKind = U8(d, "formkind", 0);
  a.Attribute13 = U8(d, "a13", 0);
  a.Attribute14 = I16(d, "a14", 0);
  // Not 0 by default but the constant for no image, so that leaving the option out does not select
  // an image.
  a.Attribute16 = I16(d, "a16", kNoFormImage);
  a.Attribute18 = I16(d, "a18", 0);
  a.Attribute20 = U8(d, "a20", 0);
  a.Attribute21 = I16(d, "a21", 0);
  a.Attribute23 = I16(d, "a23", 0);
  a.Attribute25 = I16(d, "a25", 0);
  a.Attribute27 = I16(d, "a27", 0);
  a.Attribute29 = I16(d, "a29", 0);
  a.Attribute31 = I32(d, "a31", 0);
  a.Attribute35 = I16(d, "a35", 0);
  a.Attribute37 = I32(d, "a37", 0);
  a.UseEmbedded = U8(d, "embedded", 1);
  form->Text1 = d.Text("text1");
  form->ConditionExpression = d.Text("condition");
  form->TitleExpression = d.Text("title");
  form->DefaultPrintCondition = d.Text("printcondition");
  // As with print jobs, the value in use starts as a copy of the default; PrintFormDefinition
  // writes the default.
  form->PrintCondition = form->DefaultPrintCondition;
  // Needs the short name, so it must come after SetShortName. A template given as empty text stays
  // empty, as the fallback applies to an absent option.
  form->TemplateName = d.Text("template", form->ShortName());
  form->UseExpression = d.Text("use");
  form->StoredUserFile = d.Text("userfile");
  // Derived from the form kind and the stored name, both of which must be set by now. The dump
  // holds the stored name, so the two derived ones are worked out afresh on reading.
  form->DefaultUserFile = TFormInformation::MakeDefaultUserFile(a.FormKind, form->StoredUserFile);
  form->UserFile = form->DefaultUserFile;
  form->Sections = d.Text("sections");
  // The caller takes ownership. Up to here the unique_ptr frees the half-built form when a check
  // fails.
  return form.release();
}

// Writes every stored option, also those at their default, so that the text does not depend on the
// defaults of MakeFormDefinition.
std::string PrintFormDefinition(TFormInformation& f) {
  std::vector<int64_t> qrefs(f.QRefs.begin(), f.QRefs.end());
  std::vector<int64_t> groups(f.GroupIds.begin(), f.GroupIds.end());
  const TFormAttributes& a = f.Attributes;
  std::ostringstream out;
  // One-byte fields go through int(), because a stream would print a uint8_t as a character.
  out << "form " << f.Number << " kind=" << int(f.Kind) << " datacat=" << f.DataCategories << " help=" << f.HelpContext
      << " rsi=" << f.RSINumber << " caption=" << Quote(f.Caption()) << " short=" << Quote(f.ShortName())
      << " qrefs=" << JoinInts(qrefs) << " groups=" << JoinInts(groups) << " first=" << PrintRef(f.FirstQReference)
      << " multi=" << int(a.IsMultiCopy) << " groupid=" << a.GroupId << " category=" << a.Category
      << " order=" << a.OrderKey << " flags=" << int(a.Flags) << " a8=" << a.Attribute8 << " catbits=" << a.CategoryBits
      << " formkind=" << int(a.FormKind) << " a13=" << int(a.Attribute13) << " a14=" << a.Attribute14
      << " a16=" << a.Attribute16 << " a18=" << a.Attribute18 << " a20=" << int(a.Attribute20)
      << " a21=" << a.Attribute21 << " a23=" << a.Attribute23 << " a25=" << a.Attribute25 << " a27=" << a.Attribute27
      << " a29=" << a.Attribute29 << " a31=" << a.Attribute31 << " a35=" << a.Attribute35 << " a37=" << a.Attribute37
      << " embedded=" << int(a.UseEmbedded) << " text1=" << Quote(f.Text1)
      << " condition=" << Quote(f.ConditionExpression) << " title=" << Quote(f.TitleExpression)
      << " printcondition=" << Quote(f.DefaultPrintCondition) << " template=" << Quote(f.TemplateName)
      << " use=" << Quote(f.UseExpression) << " userfile=" << Quote(f.StoredUserFile)
      << " sections=" << Quote(f.Sections) << "\n";
  return out.str();
}

// ---- LANGUAGEINDEX ----

void LanguageIndexResource::Read(const std::vector<uint8_t>& bytes) {
  // The order must match WriteHead followed by Write; Deserialize notices a mismatch that leaves
  // bytes over, but not one between fields of equal size.
  Deserialize(bytes, kLanguageIndexResource, [&](TKBFiler& f) {
    Version = f.ReadInt16();
    LanguageType = f.ReadInt32();
    Checksum = f.ReadUInt32();
    // The value read counts as a given one, just like one from a checksum line.
    ChecksumGiven = true;
    LanguageId = f.ReadInt16();
    Name = f.ReadString();
    Description = f.ReadString();
    Categories.Load(f);
    Forms.Load(f);
    HelpFiles.Load(f);
    LineCaptions.Load(f);
    Monitors.Load(f);
    ShortCuts.Load(f);
    TutorialTitles.Load(f);
  });
}

// Kept apart from Write because WriteFormListIndex needs the length of this part by itself.
// Whatever is stored ahead of the forms belongs here.
void LanguageIndexResource::WriteHead(TKBFiler& f) {
  f.WriteInt16(Version);
  f.WriteInt32(LanguageType);
  f.WriteUInt32(Checksum);
  f.WriteInt16(LanguageId);
  f.WriteString(Name);
  f.WriteString(Description);
  Categories.Save(f);
}

std::vector<uint8_t> LanguageIndexResource::Write() {
  return Serialize([&](TKBFiler& f) {
    WriteHead(f);
    // Must come straight after the head, since WriteFormListIndex takes the end of the head as the
    // start of the form list.
    Forms.Save(f, TFormInformationList::Entries::Forms);
    HelpFiles.Save(f);
    LineCaptions.Save(f);
    Monitors.Save(f);
    ShortCuts.Save(f);
    TutorialTitles.Save(f);
  });
}

std::vector<uint8_t> LanguageIndexResource::WriteFormListIndex() {
  // Over the forms as a reader of the written resource gets them.
  LanguageIndexResource written;
  // The resource is written and read back into a second object, so the index is computed from
  // stored values and this object stays unchanged.
  written.Read(Write());
  // The length of the head is the offset of the list: a head of 120 bytes puts the start of the
  // forms at 120.
  const auto listStart = static_cast<uint32_t>(Serialize([&](TKBFiler& f) { WriteHead(f); }).size());
  // The leading :: is needed to reach the free function; the plain name would find this method.
  return ::WriteFormListIndex(listStart, written.Forms);
}

std::string LanguageIndexResource::Print() {
  std::ostringstream out;
  char checksum[16];
  // Hexadecimal with 0x, which ParseInteger reads back to the same value.
  std::snprintf(checksum, sizeof checksum, "0x%08X", Checksum);
  out << "version " << Version << "\nlanguagetype " << LanguageType << "\nchecksum " << checksum << "\nlanguageid "
      << LanguageId << "\nname " << Quote(Name) << "\ndescription " << Quote(Description) << "\n";
  for (int32_t i = 0; i < Categories.Count(); ++i) {
    auto* c = static_cast<TCategoryInfo*>(Categories.At(i));
    out << "category " << Quote(c->Name) << " flags=" << c->CategoryFlags << "\n";
  }
  for (int32_t i = 0; i < Forms.Count(); ++i) {
    // The list holds forms and interview sections together. The class of the entry decides between
    // a form and a section line, and an entry of neither class prints nothing.
    auto* form = dynamic_cast<TFormInformation*>(Forms.Entry(i));
    if (form) out << PrintFormDefinition(*form);
    if (auto* section = dynamic_cast<TTutorialSection*>(Forms.Entry(i))) out << PrintSectionDefinition(*section);
  }
  // Help files and line captions are both sparse lists of a key and a text, so they share this and
  // differ in the keyword.
  auto strings = [&](const char* keyword, TSparseStrings& list) {
    for (int32_t i = 0; i < list.Count(); ++i) {
      auto* s = static_cast<TSparseStringItem*>(list.At(i));
      out << keyword << " " << s->Key << " " << Quote(s->Text) << "\n";
    }
  };
  strings("helpfile", HelpFiles);
  strings("linecaption", LineCaptions);
  for (int32_t i = 0; i < Monitors.Count(); ++i) {
    auto* m = static_cast<TMonitorItem*>(Monitors.At(i));
    out << "monitor " << Quote(m->Description) << " " << Quote(m->Formula) << "\n";
  }
  for (int32_t i = 0; i < ShortCuts.Count(); ++i) {
    auto* s = static_cast<TShortCutRecord*>(ShortCuts.At(i));
    out << "shortcut " << Quote(s->Caption) << " option=" << int(s->Option) << " form=" << s->FormNo
        << " key=" << s->ShortCut << "\n";
  }
  for (int32_t i = 0; i < TutorialTitles.Count(); ++i) {
    auto* t = static_cast<TTutorialTitle*>(TutorialTitles.At(i));
    out << "tutorial " << Quote(t->Name) << " " << Quote(t->Caption) << " " << t->StartSection << " " << t->RootSection
        << "\n";
  }
  return out.str();
}

namespace {

// One handler per LANGUAGEINDEX keyword; Groups names the data structure's
// groups for form and section definitions (null in a dump).
using LanguageHandler = void (*)(LanguageIndexResource& r, const Directive& d, IndexResource* groups);

// Exactly that many arguments and no options.
void NoOptions(const Directive& d, std::size_t args) {
  // Most LANGUAGEINDEX lines are purely positional, so a stray name=value token fails here instead
  // of being ignored.
  d.ArgCount(args, args);
  d.Allow({});
}

void LanguageVersion(LanguageIndexResource& r, const Directive& d, IndexResource*) {
  NoOptions(d, 1);
  r.Version = static_cast<int16_t>(d.ArgInt(0, -32768, 32767));
}

void LanguageType(LanguageIndexResource& r, const Directive& d, IndexResource*) {
  NoOptions(d, 1);
  r.LanguageType = static_cast<int32_t>(d.ArgInt(0, INT32_MIN, INT32_MAX));
}

void LanguageChecksum(LanguageIndexResource& r, const Directive& d, IndexResource*) {
  NoOptions(d, 1);
  r.Checksum = static_cast<uint32_t>(d.ArgInt(0, 0, UINT32_MAX));
  // Records that a checksum was set, which the value alone cannot tell, as 0 is allowed.
  r.ChecksumGiven = true;
}

void LanguageId(LanguageIndexResource& r, const Directive& d, IndexResource*) {
  NoOptions(d, 1);
  r.LanguageId = static_cast<int16_t>(d.ArgInt(0, 0, 65535));
}

void LanguageName(LanguageIndexResource& r, const Directive& d, IndexResource*) {
  NoOptions(d, 1);
  r.Name = d.Arg(0);
}

void LanguageDescription(LanguageIndexResource& r, const Directive& d, IndexResource*) {
  NoOptions(d, 1);
  r.Description = d.Arg(0);
}

void LanguageCategory(LanguageIndexResource& r, const Directive& d, IndexResource*) {
  d.ArgCount(1, 1);
  // "printer=NAME": the compiler's, the printer class of the category's forms.
  d.Allow({"flags", "printer"});
  auto c = MakeRecord<TCategoryInfo>();
  c->Name = d.Arg(0);
  // The printer option is accepted above but not stored in the category.
  c->CategoryFlags = I32(d, "flags", 0);
  r.Categories.Insert(std::move(c));
}

void LanguageForm(LanguageIndexResource& r, const Directive& d, IndexResource* groups) {
  std::unique_ptr<TFormInformation> form(MakeFormDefinition(d, groups));
  // Find also sees the sections, so a form cannot take a section's number. A failure here frees
  // the form through the unique_ptr; after release the list has it.
  if (r.Forms.Find(form->Number)) d.Fail("form " + std::to_string(form->Number) + " is defined twice");
  r.Forms.Add(form.release());
}

void LanguageSection(LanguageIndexResource& r, const Directive& d, IndexResource* groups) {
  std::unique_ptr<TTutorialSection> section(MakeSectionDefinition(d, groups));
  // Forms and sections draw on one range of numbers, which is why the message speaks of a number
  // and not of a section.
  if (r.Forms.Find(section->Number)) d.Fail("number " + std::to_string(section->Number) + " is defined twice");
  r.Forms.Add(section.release());
}

void LanguageHelpFile(LanguageIndexResource& r, const Directive& d, IndexResource*) {
  NoOptions(d, 2);
  // The text is stored under the given key, so the lines need not be numbered without gaps.
  r.HelpFiles.SetString(static_cast<int32_t>(d.ArgInt(0, INT32_MIN, INT32_MAX)), d.Arg(1));
}

void LanguageLineCaption(LanguageIndexResource& r, const Directive& d, IndexResource*) {
  NoOptions(d, 2);
  r.LineCaptions.SetString(static_cast<int32_t>(d.ArgInt(0, INT32_MIN, INT32_MAX)), d.Arg(1));
}

void LanguageMonitor(LanguageIndexResource& r, const Directive& d, IndexResource*) {
  NoOptions(d, 2);
  auto m = MakeRecord<TMonitorItem>();
  m->Description = d.Arg(0);
  m->Formula = d.Arg(1);
  r.Monitors.Insert(std::move(m));
}

void LanguageShortCut(LanguageIndexResource& r, const Directive& d, IndexResource*) {
  d.ArgCount(1, 1);
  d.Allow({"option", "form", "key"});
  auto s = MakeRecord<TShortCutRecord>();
  s->Caption = d.Arg(0);
  s->Option = U8(d, "option", 0);
  s->FormNo = I16(d, "form", 0);
  s->ShortCut = I32(d, "key", 0);
  r.ShortCuts.Insert(std::move(s));
}

void LanguageTutorial(LanguageIndexResource& r, const Directive& d, IndexResource*) {
  // Name, caption, start section and root section, in the order Print writes them. The two numbers
  // are not checked against the sections here, so a tutorial line may come before them.
  NoOptions(d, 4);
  auto t = MakeRecord<TTutorialTitle>();
  t->Name = d.Arg(0);
  t->Caption = d.Arg(1);
  t->StartSection = static_cast<int32_t>(d.ArgInt(2, INT32_MIN, INT32_MAX));
  t->RootSection = static_cast<int32_t>(d.ArgInt(3, INT32_MIN, INT32_MAX));
  r.TutorialTitles.Insert(std::move(t));
}

// All handlers take groups, used or not, so that one table type serves; only form and section pass
// it on.
constexpr std::pair<std::string_view, LanguageHandler> kLanguageDirectives[] = {
    {"version", LanguageVersion},
    {"languagetype", LanguageType},
    {"checksum", LanguageChecksum},
    {"languageid", LanguageId},
    {"name", LanguageName},
    {"description", LanguageDescription},
    {"category", LanguageCategory},
    {"form", LanguageForm},
    {"section", LanguageSection},
    {"helpfile", LanguageHelpFile},
    {"linecaption", LanguageLineCaption},
    {"monitor", LanguageMonitor},
    {"shortcut", LanguageShortCut},
    {"tutorial", LanguageTutorial},
};

}  // namespace

bool LanguageIndexResource::Apply(const Directive& d, IndexResource* groups) {
  // Passes groups on as it came, null for a dump; the handlers that build forms and sections
  // decide by it how to read group names.
  return DispatchDirective(kLanguageDirectives, d, *this, d, groups);
}

// ---- DICTIONARY ----

void DictionaryResource::Read(const std::vector<uint8_t>& bytes) {
  // The items come first and the field definitions second, as in Write.
  Deserialize(bytes, kDictionaryResource, [&](TKBFiler& f) {
    Dictionary.Load(f);
    FieldDefinitions.Load(f);
  });
}

std::vector<uint8_t> DictionaryResource::Write() {
  return Serialize([&](TKBFiler& f) {
    Dictionary.Save(f);
    // The same list class as for the forms of the language index; the argument selects the field
    // definitions.
    FieldDefinitions.Save(f, TFormInformationList::Entries::FieldDefinitions);
  });
}

std::vector<uint8_t> DictionaryResource::WriteIndex() {
  // Worked out from the items in memory at the time of the call, so it has to be written again
  // after a change to the dictionary.
  return WriteDictionaryIndex(ComputeDictionaryOrders(Dictionary));
}

// Unlike WriteIndex this works on the written bytes, and so calls Write once more. It matches the
// stored resource only if nothing changes between the two calls.
std::vector<uint8_t> DictionaryResource::WriteFieldDefinitionIndex() { return ComputeFieldDefinitionIndex(Write()); }

namespace {

// Takes all six bytes, including the zeros behind a shorter code. Quote prints these as \x00, so
// "1.2" appears as "1.2\x00\x00\x00" and BoxCodeFrom restores the same six bytes.
std::string BoxCodeText(const char (&code)[6]) { return std::string(code, 6); }

// Shorter codes are filled up with zeros, so no old bytes remain. A code of six characters has no
// closing zero, so the array must not be used as a C string.
void BoxCodeFrom(const Directive& d, const std::string& text, char (&code)[6]) {
  if (text.size() > 6) d.Fail("a box code has at most six characters: " + text);
  std::memset(code, 0, 6);
  std::memcpy(code, text.data(), text.size());
}

}  // namespace

std::string DictionaryResource::Print() {
  std::ostringstream out;
  // Comes first because DictionarySize refuses to run once there are items.
  out << "size " << Dictionary.Size() << "\n";
  // Goes through the table by slot, so empty slots are skipped and the items appear in slot order,
  // not sorted by field.
  for (int32_t slot = 0; slot < Dictionary.Size(); ++slot) {
    const TFieldDictionaryItem* item = Dictionary.ItemAt(slot);
    if (!item) continue;
    std::string qrefs;
    for (const TQReference& r : item->QRefs) qrefs += (qrefs.empty() ? "" : ",") + PrintRef(r);
    out << "item ref=" << PrintRef(item->Field) << " valuekind=" << int(item->ValueKind)
        << " display=" << int(item->DisplayFlags) << " ct23=" << item->CT23Number << " decimals=" << int(item->Decimals)
        << " a15=" << int(item->Attribute15) << " a16=" << int(item->Attribute16) << " entry=" << int(item->EntryKind)
        << " flags=" << int(item->FieldFlags) << " lineform=" << item->LineKey.Form
        << " box=" << Quote(BoxCodeText(item->LineKey.Code)) << " linecaption=" << int(item->LineCaptionIndex)
        << " catmask=" << item->CategoryMask << " links=" << PrintLinks(item->Links) << " qrefs=" << qrefs
        << " alias=" << Quote(item->Alias) << " plugin=" << Quote(item->PlugInName)
        << " description=" << Quote(item->Description) << " format=" << Quote(item->FormatText)
        << " mask=" << Quote(item->EditMask) << "\n";
  }
  // Counts through the field definitions alone, by their own index.
  for (int32_t i = 0; i < FieldDefinitions.FieldDefinitionCount(); ++i) {
    const TFieldInformation* f = FieldDefinitions.FieldDefinition(i);
    out << "fielddef " << f->Number << " kind=" << int(f->Kind) << " datacat=" << f->DataCategories
        << " help=" << f->HelpContext << " rsi=" << f->RSINumber << " box=" << Quote(BoxCodeText(f->BoxCode))
        << " caption=" << Quote(f->Caption()) << " short=" << Quote(f->ShortName()) << "\n";
  }
  return out.str();
}

namespace {

using DictionaryHandler = void (*)(DictionaryResource& r, const Directive& d, IndexResource* groups);

void DictionarySize(DictionaryResource& r, const Directive& d, IndexResource*) {
  d.ArgCount(1, 1);
  d.Allow({});
  // The size is fixed before the first item goes in, so the table is not resized with items in it.
  if (r.Dictionary.Count() > 0) d.Fail("size must come before the items");
  r.Dictionary.SetSize(static_cast<int32_t>(d.ArgInt(0, 11, 16801801)));
}

// "qrefs=a,b,...": the field references an item lists, in order.
std::vector<TQReference> ParseRefList(const Directive& d, const std::string& list, IndexResource* groups) {
  std::vector<TQReference> refs;
  std::size_t s = 0;
  // Empty text gives no references, and a comma at the end adds none; an empty item between two
  // commas fails in ParseRef for want of five parts.
  while (s < list.size()) {
    std::size_t comma = list.find(',', s);
    if (comma == std::string::npos) comma = list.size();
    refs.push_back(ParseRef(d, list.substr(s, comma - s), groups));
    s = comma + 1;
  }
  return refs;
}

void DictionaryItem(DictionaryResource& r, const Directive& d, IndexResource* groups) {
  d.ArgCount(0, 0);
  d.Allow({"ref", "valuekind",   "display", "ct23",  "decimals", "a15",   "a16",    "entry",       "flags",  "lineform",
           "box", "linecaption", "catmask", "links", "qrefs",    "alias", "plugin", "description", "format", "mask"});
  if (!d.Has("ref")) d.Fail("ref=group:copy:row:field:kind expected");
  TQReference ref = ParseRef(d, d.Text("ref"), groups);
  // Each field has one item. ParseRef has turned a group name into its number by now, so a field
  // given once by name and once by number is still caught.
  if (r.Dictionary.Find(ref)) d.Fail("field " + d.Text("ref") + " has two dictionary items");
  TFieldDictionaryItem* item = r.Dictionary.NewItem();
  item->Field = ref;
  item->ValueKind = U8(d, "valuekind", 0);
  item->DisplayFlags = U8(d, "display", 0);
  item->CT23Number = I32(d, "ct23", 0);
  item->Decimals = U8(d, "decimals", 0);
  item->Attribute15 = U8(d, "a15", 0);
  item->Attribute16 = U8(d, "a16", 0);
  item->EntryKind = U8(d, "entry", 0);
  item->FieldFlags = U8(d, "flags", 0);
  item->LineKey.Form = I16(d, "lineform", 0);
  BoxCodeFrom(d, d.Text("box"), item->LineKey.Code);
  // An absent option gets the constant for no caption, since 0 would be taken as an index.
  item->LineCaptionIndex = U8(d, "linecaption", kNoLineCaptionIndex);
  // Without catmask= the item belongs to all categories, the same default as datacat= on forms and
  // field definitions.
  item->CategoryMask = I32(d, "catmask", kAllCategories);
  item->Links = ParseLinks(d, d.Text("links"));
  item->QRefs = ParseRefList(d, d.Text("qrefs"), groups);
  if (item->Links.size() > 255 || item->QRefs.size() > 255) d.Fail("at most 255 links and references");
  item->Alias = d.Text("alias");
  item->PlugInName = d.Text("plugin");
  item->Description = d.Text("description");
  item->FormatText = d.Text("format");
  item->EditMask = d.Text("mask");
  // Comes last, when Field and the other values are set, because Find looks an item up by its
  // field.
  r.Dictionary.Insert(item);
}

void DictionaryFieldDefinition(DictionaryResource& r, const Directive& d, IndexResource*) {
  d.ArgCount(1, 1);
  d.Allow({"kind", "datacat", "help", "rsi", "box", "caption", "short"});
  auto f = std::make_unique<TFieldInformation>();
  // Numbers start above the last form number, so a field definition cannot be mistaken for a form.
  f->Number = static_cast<int32_t>(d.ArgInt(0, TFieldInformation::kLastFormNumber + 1, INT32_MAX));
  f->Kind = U8(d, "kind", 0);
  f->DataCategories = I32(d, "datacat", kAllCategories);
  f->HelpContext = I32(d, "help", 0);
  f->RSINumber = I16(d, "rsi", 0);
  BoxCodeFrom(d, d.Text("box"), f->BoxCode);
  f->SetCaption(d.Text("caption"));
  f->SetShortName(d.Text("short"));
  // Checked while the unique_ptr still owns the definition; Add takes it over on the next line.
  if (r.FieldDefinitions.Find(f->Number)) d.Fail("field definition " + d.Arg(0) + " is defined twice");
  r.FieldDefinitions.Add(f.release());
}

// These three keywords cover all that Print writes for the dictionary; a new kind of line needs an
// entry here and a handler of the same signature.
constexpr std::pair<std::string_view, DictionaryHandler> kDictionaryDirectives[] = {
    {"size", DictionarySize},
    {"item", DictionaryItem},
    {"fielddef", DictionaryFieldDefinition},
};

}  // namespace

bool DictionaryResource::Apply(const Directive& d, IndexResource* groups) {
  // With groups set, the references of an item may name their group; with null they must give its
  // number.
  return DispatchDirective(kDictionaryDirectives, d, *this, d, groups);
}

}  // namespace modc
