/*
 * Moves the help contexts and the index keywords between three shapes: stored bytes, the
 * framework's lists and source directives. Read and Write convert between bytes and list, Print
 * turns the list into directives, and Apply adds one directive's content to the list. Apply
 * returns false for a directive that belongs elsewhere and fails at the source line for one that
 * is malformed.
 */
#include "tools/lib/modc/helpdata.h"

#include <memory>
#include <sstream>

#include "framework/filer.h"
#include "framework/moduledef/formgroups.h"
#include "framework/moduledef/resourcenames.h"
#include "framework/object.h"
#include "platform/cp1252.h"
#include "tools/lib/modc/resources.h"

namespace modc {

namespace {

// ArgInt is given the limits 0 to 255, so the cast to a byte loses nothing.
uint8_t Byte(const Directive& d) {
  d.ArgCount(1, 1);
  d.Allow({});
  return static_cast<uint8_t>(d.ArgInt(0, 0, 255));
}

}  // namespace

// ---- HELPCONTEXTS ----

void HelpContextsResource::Read(const std::vector<uint8_t>& bytes) {
  Deserialize(bytes, kHelpContextsResource, [&](TKBFiler& f) { Contexts.Load(f); });
}

std::vector<uint8_t> HelpContextsResource::Write() {
  return Serialize([&](TKBFiler& f) { Contexts.Save(f); });
}

std::string HelpContextsResource::Print() {
  std::ostringstream out;
  // The list's leading Duplicates byte, only when it is not the one a new
  // list writes (the ownership byte after it is always the list's own).
  if (Contexts.Duplicates() != kDuplicatesIgnore) out << "duplicates " << int(Contexts.Duplicates()) << "\n";
  for (int32_t i = 0; i < Contexts.Count(); ++i) {
    const TContextIDMapItem* item = Contexts.Items(i);
    out << "context " << Quote(item->Name) << " " << item->ContextId << "\n";
  }
  return out.str();
}

bool HelpContextsResource::Apply(const Directive& d) {
  if (d.Keyword == "duplicates") {
    // This has to come before the contexts it affects, since a repeated name is judged by the
    // setting in force when its line is applied. Print writes it first for that reason.
    Contexts.SetDuplicates(Byte(d));
  } else if (d.Keyword == "context") {
    d.ArgCount(2, 2);
    d.Allow({});
    const std::string& name = d.Arg(0);
    if (name.empty()) d.Fail("a help context needs a name");
    int32_t index = 0;
    // Search also sets index: to the match when there is one, otherwise to the place where the new
    // name belongs, which InsertAt uses below. With A, B, B held and a match at 1, the loop moves
    // on to 3 and a further B goes in last.
    if (Contexts.Search(&name, index)) {
      // A second item under the same name would be dropped by the sorted
      // list, losing its number without a word.
      if (Contexts.Duplicates() != kDuplicatesAllow) d.Fail("help context " + name + " is given twice");
      // Held twice on purpose (a stored list read back): after the ones
      // before it, in the order given.
      while (index < Contexts.Count() && platform::cp1252::SameText(Contexts.Items(index)->Name, name)) ++index;
    }
    auto item = MakeRecord<TContextIDMapItem>();
    item->Name = name;
    item->ContextId = static_cast<int32_t>(d.ArgInt(1, INT32_MIN, INT32_MAX));
    Contexts.InsertAt(index, item.get());
    // The list has the item now. Releasing it only after InsertAt has returned keeps it owned here
    // if reading the number or inserting raises an error.
    item.release();
  } else {
    return false;
  }
  return true;
}

// ---- KEYWORDLIST ----

void KeywordListResource::Read(const std::vector<uint8_t>& bytes) {
  Deserialize(bytes, kKeywordListResource, [&](TKBFiler& f) { Keywords.Load(f); });
}

std::vector<uint8_t> KeywordListResource::Write() {
  return Serialize([&](TKBFiler& f) { Keywords.Save(f); });
}

std::string KeywordListResource::Print() {
  std::string out;
  // Goes through Entries(), so the lines follow the list's own order and each keyword's forms keep
  // theirs.
  for (const auto& [keyword, forms] : Entries()) {
    out += "keyword " + Quote(keyword) + " forms=" + JoinInts(std::vector<int64_t>(forms.begin(), forms.end())) + "\n";
  }
  return out;
}

bool KeywordListResource::Apply(const Directive& d) {
  if (d.Keyword != "keyword") return false;
  d.ArgCount(1, 1);
  d.Allow({"forms"});
  const std::string& keyword = d.Arg(0);
  if (keyword.empty()) d.Fail("a keyword needs a text");
  if (keyword.find_first_of("\r\n") != std::string::npos) d.Fail("a keyword is one line");
  // IndexOf gives a negative number for a keyword not in the list, so 0 or more means it is
  // already there.
  if (Keywords.IndexOf(keyword) >= 0) d.Fail("keyword " + keyword + " is given twice");
  auto forms = std::make_unique<TIndexList>();
  // IntList gets the 32-bit limits, so narrowing each number is lossless. The forms are added in
  // the order written, duplicates included as far as IntList and Add let them through.
  for (int64_t form : IntList(d, d.Text("forms"), INT32_MIN, INT32_MAX)) forms->Add(static_cast<int32_t>(form));
  Keywords.AddObject(keyword, forms.release());
  return true;
}

std::vector<std::pair<std::string, std::vector<int32_t>>> KeywordListResource::Entries() const {
  std::vector<std::pair<std::string, std::vector<int32_t>>> entries;
  for (int i = 0; i < Keywords.Count(); ++i) {
    std::vector<int32_t> forms;
    // A keyword without a form list is still returned, with an empty vector.
    if (const TIndexList* list = Keywords.Forms(i))
      for (int32_t k = 0; k < list->Count(); ++k) forms.push_back(list->Value(k));
    entries.emplace_back(Keywords.Strings(i), std::move(forms));
  }
  return entries;
}

}  // namespace modc
