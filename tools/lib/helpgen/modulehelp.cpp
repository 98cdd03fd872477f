#include "tools/lib/helpgen/modulehelp.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>
#include <tuple>
#include <vector>

#include "framework/moduledef/resourcenames.h"
#include "framework/moduledef/tutorialsection.h"
#include "platform/cp1252.h"
#include "tools/lib/modc/helpdata.h"
#include "tools/lib/modc/helptopics.h"
#include "tools/lib/modc/resources.h"
#include "tools/lib/moddump/pageoutline.h"

namespace helpgen {
namespace {

using Outline = std::vector<moddump::OutlineItem>;

// Resource texts are cp1252; pages are UTF-8.
std::string Text(const std::string& cp1252) { return Html(platform::cp1252::ToUtf8(cp1252)); }

// The outlines of every page resource, by number.
std::map<std::int32_t, Outline> PageOutlines(const modc::ResourceMap& resources) {
  std::map<std::int32_t, Outline> pages;
  for (const auto& [name, bytes] : resources) {
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), number);
    if (error != std::errc() || end != name.data() + name.size()) continue;
    Outline outline = moddump::OutlineOfStream(bytes);
    if (!outline.empty()) pages.emplace(number, std::move(outline));
  }
  return pages;
}

// A page's title: its heading, else the caption of the interview section
// it belongs to (the interview shows a section's heading above its page).
std::string TitleOf(std::int32_t number, const Outline& outline, const std::map<std::int32_t, std::string>& sections) {
  for (const moddump::OutlineItem& item : outline)
    if (item.What == moddump::OutlineItem::kTitle) return platform::cp1252::ToUtf8(item.Text);
  if (const auto section = sections.find(number); section != sections.end() && !section->second.empty())
    return section->second;
  return "Page " + std::to_string(number);
}

// The place of a box's own help context on its form's page.
struct BoxPlace {
  std::int32_t Context = 0;
  std::string Anchor;
};

class FormPageWriter {
 public:
  FormPageWriter(const std::set<std::int32_t>& pages, TFieldDictionary* dictionary)
      : pages_(pages), dictionary_(dictionary) {}

  // The page's body; Places() then holds the boxes' places on it.
  std::string Body(const Outline& outline) {
    places_.clear();
    anchors_.clear();
    std::string body;
    for (const moddump::OutlineItem& item : outline) body += Item(item);
    return body;
  }
  const std::vector<BoxPlace>& Places() const { return places_; }

 private:
  // A numbered box's anchor names its number ("box1.8"); any other field,
  // and a number given twice on the page, its number on the page.
  std::string AnchorOf(const moddump::OutlineItem& item) {
    std::string anchor = "box" + item.Number;
    if (item.Number.empty() || !help::IsHelpAnchor(anchor) || anchors_.count(anchor) > 0)
      anchor = "field" + std::to_string(item.FieldNumber);
    anchors_.insert(anchor);
    return anchor;
  }

  // The paragraph's opening tag, with the box's anchor when its help
  // context is its own place on the page.
  std::string Opening(const moddump::OutlineItem& item) {
    if (!modc::IsBoxHelpContext(item.HelpContext)) return "<p>";
    places_.push_back({item.HelpContext, AnchorOf(item)});
    return "<p id=\"" + places_.back().Anchor + "\">";
  }

  std::string Item(const moddump::OutlineItem& item) {
    using moddump::OutlineItem;
    switch (item.What) {
      case OutlineItem::kTitle: return {};
      case OutlineItem::kText: return "<p>" + Text(item.Text) + "</p>\n";
      case OutlineItem::kLink:
        if (pages_.count(item.Target) == 0) return "<p>" + Text(item.Text) + "</p>\n";
        return "<p>See <a href=\"" + FormPageName(item.Target) + "\">" + Text(item.Text) + "</a>.</p>\n";
      case OutlineItem::kHeading: return "<h2>" + Text(item.Text) + "</h2>\n";
      case OutlineItem::kBox: return Box(item);
      case OutlineItem::kTable: return "<h3>" + Text(item.Text) + "</h3>\n";
      case OutlineItem::kColumn: return Opening(item) + "Column: " + Text(item.Text) + "</p>\n";
    }
    return {};
  }

  std::string Box(const moddump::OutlineItem& item) {
    std::string line = Opening(item);
    if (!item.Number.empty()) line += "<b>Box " + Text(item.Number) + "</b> ";
    line += Text(item.Text);
    if (item.Entry == 2) line += " <i>(worked out for you)</i>";
    line += "</p>\n";
    const TFieldDictionaryItem* entry = dictionary_ ? dictionary_->Find(item.Field) : nullptr;
    if (entry && !entry->Description.empty() && entry->Description != item.Text)
      line += "<p class=\"description\">" + Text(entry->Description) + "</p>\n";
    return line;
  }

  const std::set<std::int32_t>& pages_;
  TFieldDictionary* dictionary_;
  std::vector<BoxPlace> places_;
  std::set<std::string> anchors_;
};

// Where a page stands in the contents: forms under their navigator
// category, in the navigator's order; interview pages under the guide.
struct ContentsPlace {
  std::int32_t Rank = 0;  // the category's index; after them the guide, then forms of no category
  std::int32_t OrderKey = 0;
  std::string Section;
  bool operator<(const ContentsPlace& other) const {
    return std::tie(Rank, OrderKey) < std::tie(other.Rank, other.OrderKey);
  }
};

constexpr char kGuideSection[] = "Guidepost";
constexpr char kOtherFormsSection[] = "Other forms";
constexpr char kOtherTopicsSection[] = "Other topics";

// A context name such as "IDD_NEW_RETURN" as a title: "New return".
std::string TitleOfContextName(const std::string& name) {
  std::string words = name;
  for (const char* prefix : {"IDD_", "IDH_"})
    if (words.rfind(prefix, 0) == 0) words = words.substr(4);
  for (char& ch : words) ch = ch == '_' ? ' ' : platform::cp1252::ToLower(ch);
  if (!words.empty()) words[0] = platform::cp1252::ToUpper(words[0]);
  return platform::cp1252::ToUtf8(words);
}

}  // namespace

std::string FormPageName(std::int32_t form) { return "form" + std::to_string(form) + ".html"; }

HelpSetBuilder BuildModuleHelp(const modc::ResourceMap& resources) {
  HelpSetBuilder set(kModuleHelpCaption);
  const std::map<std::int32_t, Outline> outlines = PageOutlines(resources);
  std::set<std::int32_t> numbers;
  for (const auto& [number, outline] : outlines) numbers.insert(number);

  // Forms without a page of their own (the summaries) still get a page:
  // the index and the links may lead to them.
  std::map<std::int32_t, std::string> captions;
  std::map<std::int32_t, std::string> sections;
  std::map<std::int32_t, ContentsPlace> places;
  if (const auto index = resources.find(kLanguageIndexResource); index != resources.end()) {
    modc::LanguageIndexResource language;
    language.Read(index->second);
    const std::int32_t categories = language.Categories.Count();
    for (std::int32_t i = 0; i < language.Forms.Count(); ++i) {
      if (auto* form = dynamic_cast<TFormInformation*>(language.Forms.Entry(i))) {
        captions.emplace(form->Number, platform::cp1252::ToUtf8(form->Caption()));
        const std::int32_t category = form->GetCategory();
        places[form->Number] = category >= 0 && category < categories
                                   ? ContentsPlace{category, form->GetOrderKey(),
                                                   platform::cp1252::ToUtf8(language.Categories.Items(category)->Name)}
                                   : ContentsPlace{categories + 1, form->GetOrderKey(), kOtherFormsSection};
      }
      if (auto* section = dynamic_cast<TTutorialSection*>(language.Forms.Entry(i))) {
        sections.emplace(section->Number, platform::cp1252::ToUtf8(section->Caption()));
        places[section->Number] = ContentsPlace{categories, 0, kGuideSection};
      }
    }
  }
  for (const auto& [number, caption] : captions) numbers.insert(number);
  std::vector<std::int32_t> ordered(numbers.begin(), numbers.end());
  std::stable_sort(ordered.begin(), ordered.end(),
                   [&](std::int32_t a, std::int32_t b) { return places[a] < places[b]; });

  modc::DictionaryResource dictionary;
  const auto dictionaryBytes = resources.find(kDictionaryResource);
  if (dictionaryBytes != resources.end()) dictionary.Read(dictionaryBytes->second);
  FormPageWriter writer(numbers, dictionaryBytes != resources.end() ? &dictionary.Dictionary : nullptr);
  for (const std::int32_t number : ordered) {
    const std::string& section = places[number].Section;
    const auto outline = outlines.find(number);
    if (outline != outlines.end()) {
      set.AddPage(
          {FormPageName(number), TitleOf(number, outline->second, sections), writer.Body(outline->second), section});
      for (const BoxPlace& place : writer.Places()) set.MapContext(place.Context, FormPageName(number), place.Anchor);
    } else {
      const std::string& caption = captions.at(number);
      set.AddPage(
          {FormPageName(number), caption,
           "<p>" + Html(caption) + " is made by Fiscora from the whole return; it has no boxes to fill in.</p>\n",
           section});
    }
    set.MapContext(kFormContextBase + number, FormPageName(number));
  }

  if (const auto contexts = resources.find(kHelpContextsResource); contexts != resources.end()) {
    modc::HelpContextsResource list;
    list.Read(contexts->second);
    for (std::int32_t i = 0; i < list.Contexts.Count(); ++i) {
      const TContextIDMapItem* item = list.Contexts.Items(i);
      const std::int32_t form = item->ContextId - kFormContextBase;
      if (numbers.count(form) > 0) continue;  // the form's own page serves it
      const std::string page = "context" + std::to_string(item->ContextId) + ".html";
      const std::string title = TitleOfContextName(item->Name);
      set.AddPage({page, title, "<p>" + Html(title) + ": help on this part of the return.</p>\n", kOtherTopicsSection});
      set.MapContext(item->ContextId, page);
    }
  }

  if (const auto keywords = resources.find(kKeywordListResource); keywords != resources.end()) {
    modc::KeywordListResource list;
    list.Read(keywords->second);
    for (const auto& [keyword, forms] : list.Entries())
      for (const std::int32_t form : forms) set.AddIndexEntry(platform::cp1252::ToUtf8(keyword), FormPageName(form));
  }
  return set;
}

}  // namespace helpgen
