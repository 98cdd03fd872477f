// TKBFormSet: field notifications and graph field names.
#include <cctype>

#include "framework/formset/formset.h"
#include "platform/cp1252.h"

namespace {

// Search takes the address of the name as its key and reports the position through index, which is
// used only after a hit. An unknown name gives null, which both callers test for.
TGraphInformation* FindGraph(TGraphInfoCollection& graphs, const std::string& name) {
  int32_t index = 0;
  return graphs.Search(&name, index) ? graphs.Items(index) : nullptr;
}

}  // namespace

// The resolver may supply the dictionary item directly or only a reference; in the second case the
// item is looked up from the reference, provided its Form isn't negative. An item holds a single
// id, so registering the same field again replaces the earlier one.
bool TKBFormSet::RegisterFieldNotification(const std::string& name, int32_t id) {
  int32_t position = 1;
  TFieldDictionaryItem* item = nullptr;
  TQReference reference{};
  ResolveFieldReference(static_cast<TEvaluator*>(nullptr), name, position, item, true, nullptr, reference);
  if (!item && reference.Form >= 0) item = FindFieldInfo(reference);
  if (!item) return false;
  item->NotificationId = id;
  return true;
}

// The result of the narrow overload is dropped here, so a caller of this one isn't told that a
// name was unknown.
void TKBFormSet::RegisterFieldNotification(const std::u16string& name, std::int32_t id) {
  RegisterFieldNotification(platform::cp1252::FromUtf16(name), id);
}

// Accepts a known graph name, a dot, then G or g with a whole number in brackets. With a graph
// named Sales, "Sales.G[-12]" and "Sales.g[3 ]" pass, while "Sales.G[ 3]" fails because spaces may
// only follow the digits.
bool TKBFormSet::IsGraphFieldName(const std::string& name) {
  const auto dot = name.find('.');
  if (dot == std::string::npos || !FindGraph(GraphInfos, name.substr(0, dot))) return false;
  const std::string rest = name.substr(dot + 1);
  // Four characters is the shortest valid form, "G[0]"; the test also makes the reads of rest[0]
  // and rest[1] valid.
  if (rest.size() < 4 || (rest[0] != 'G' && rest[0] != 'g') || rest[1] != '[') return false;
  std::size_t at = 2;
  if (at < rest.size() && (rest[at] == '-' || rest[at] == '+')) ++at;
  const std::size_t digits = at;
  while (at < rest.size() && std::isdigit(static_cast<unsigned char>(rest[at]))) ++at;
  // At least one digit is required after the optional sign, so "G[+]" stops here.
  if (at == digits) return false;
  while (at < rest.size() && rest[at] == ' ') ++at;
  return at < rest.size() && rest[at] == ']';
}

std::string TKBFormSet::GetGraphDefinition(const std::string& name) {
  // Without a dot, find gives npos and substr returns the whole name, so both "Sales" and
  // "Sales.G[0]" reach the same graph.
  TGraphInformation* graph = FindGraph(GraphInfos, name.substr(0, name.find('.')));
  return graph ? graph->Definition : std::string();
}

// Replaces the list's contents with one name per graph, using index 0 as the sample element, in
// the form IsGraphFieldName accepts.
void TKBFormSet::GetGraphFieldNames(TStringList& list) {
  list.Clear();
  for (int32_t i = 0; i < GraphInfos.Count(); ++i) list.Add(GraphInfos.Items(i)->Name + ".G[0]");
}
