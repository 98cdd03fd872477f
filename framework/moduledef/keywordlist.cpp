#include "framework/moduledef/keywordlist.h"

#include <memory>
#include <vector>

#include "framework/collection.h"
#include "framework/filer.h"
#include "framework/moduledef/formgroups.h"
#include "framework/stream.h"
#include "platform/cp1252.h"

namespace {

// The lines of a text broken at CR LF, CR or LF; a break at the very end
// does not start another line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (start < text.size()) {
    std::size_t end = text.find_first_of("\r\n", start);
    if (end == std::string::npos) end = text.size();
    lines.push_back(text.substr(start, end - start));
    start = end;
    if (start < text.size() && text[start] == '\r') ++start;
    if (start < text.size() && text[start] == '\n') ++start;
  }
  return lines;
}

int Compare(const std::string& a, const std::string& b) { return platform::cp1252::CompareText(a, b); }

}  // namespace

TKeyWordList::~TKeyWordList() { Clear(); }

TIndexList* TKeyWordList::Forms(int index) const { return static_cast<TIndexList*>(Objects(index)); }

int TKeyWordList::IndexOf(const std::string& text) const {
  int low = 0;
  int high = Count() - 1;
  while (low <= high) {
    const int middle = low + (high - low) / 2;
    const int c = Compare(Strings(middle), text);
    if (c == 0) return middle;
    if (c < 0) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return -1;
}

int TKeyWordList::AddObject(const std::string& text, void* object) {
  const int present = IndexOf(text);
  if (present >= 0) return present;
  int index = TStringList::AddObject(text, object);
  // Move the new last line down to its sorted place.
  while (index > 0 && Compare(Strings(index - 1), text) > 0) {
    TStringList::Exchange(index - 1, index);
    --index;
  }
  return index;
}

void TKeyWordList::Put(int, const std::string&) { throw EListError("Operation not allowed on sorted list"); }

void TKeyWordList::Exchange(int, int) { throw EListError("Operation not allowed on sorted list"); }

void TKeyWordList::Delete(int index) {
  delete Forms(index);
  TStringList::Delete(index);
}

void TKeyWordList::Clear() {
  for (int i = 0; i < Count(); ++i) delete Forms(i);
  TStringList::Clear();
}

void TKeyWordList::Load(TKBFiler& filer) {
  const std::int32_t length = filer.ReadInt32();
  std::string text;
  if (length > 0) {
    if (length > filer.Remaining()) throw EReadError();
    text.resize(static_cast<std::size_t>(length));
    filer.Read(text.data(), text.size());
  }
  Clear();
  for (const std::string& line : SplitLines(text)) Add(line);
  for (int i = 0; i < Count(); ++i) {
    auto forms = std::make_unique<TIndexList>();
    forms->Load(filer);
    PutObject(i, forms.release());
  }
}

void TKeyWordList::Save(TKBFiler& filer) {
  // Every keyword ends with CR LF, the last one too, so that a list holding
  // only an empty keyword still reads back as one line.
  std::string text;
  for (int i = 0; i < Count(); ++i) text += Strings(i) + "\r\n";
  filer.WriteInt32(static_cast<std::int32_t>(text.size()));
  filer.Write(text.data(), text.size());
  for (int i = 0; i < Count(); ++i) {
    if (TIndexList* forms = Forms(i)) {
      forms->Save(filer);
    } else {
      filer.WriteInt32(0);
    }
  }
}
