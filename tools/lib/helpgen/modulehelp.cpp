#include "tools/lib/helpgen/modulehelp.h"

#include <charconv>
#include <map>
#include <set>
#include <vector>

#include "framework/moduledef/tutorialsection.h"
#include "tools/lib/modc/helpdata.h"
#include "tools/lib/modc/resources.h"
#include "tools/lib/moddump/pageoutline.h"
#include "platform/cp1252.h"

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

class FormPageWriter {
 public:
  FormPageWriter(const std::set<std::int32_t>& pages, TFieldDictionary* dictionary)
      : pages_(pages), dictionary_(dictionary) {}

  std::string Body(const Outline& outline) {
    std::string body;
    for (const moddump::OutlineItem& item : outline) body += Item(item);
    return body;
  }

 private:
  std::string Item(const moddump::OutlineItem& item) {
    using moddump::OutlineItem;
    switch (item.What) {
      case OutlineItem::kTitle:
        return {};
      case OutlineItem::kText:
        return "<p>" + Text(item.Text) + "</p>\n";
      case OutlineItem::kLink:
        if (pages_.count(item.Target) == 0) return "<p>" + Text(item.Text) + "</p>\n";
        return "<p>See <a href=\"" + FormPageName(item.Target) + "\">" + Text(item.Text) + "</a>.</p>\n";
      case OutlineItem::kHeading:
        return "<h2>" + Text(item.Text) + "</h2>\n";
      case OutlineItem::kBox:
        return Box(item);
      case OutlineItem::kTable:
        return "<h3>" + Text(item.Text) + "</h3>\n";
      case OutlineItem::kColumn:
        return "<p>Column: " + Text(item.Text) + "</p>\n";
    }
    return {};
  }

  std::string Box(const moddump::OutlineItem& item) {
    std::string line = "<p>";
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
};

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
  if (const auto index = resources.find("LANGUAGEINDEX"); index != resources.end()) {
    modc::LanguageIndexResource language;
    language.Read(index->second);
    for (std::int32_t i = 0; i < language.Forms.Count(); ++i) {
      if (const auto* form = dynamic_cast<const TFormInformation*>(language.Forms.Entry(i)))
        captions.emplace(form->Number, platform::cp1252::ToUtf8(form->Caption()));
      if (auto* section = dynamic_cast<TTutorialSection*>(language.Forms.Entry(i)))
        sections.emplace(section->Number, platform::cp1252::ToUtf8(section->Caption()));
    }
  }
  for (const auto& [number, caption] : captions) numbers.insert(number);

  modc::DictionaryResource dictionary;
  const auto dictionaryBytes = resources.find("DICTIONARY");
  if (dictionaryBytes != resources.end()) dictionary.Read(dictionaryBytes->second);
  FormPageWriter writer(numbers, dictionaryBytes != resources.end() ? &dictionary.Dictionary : nullptr);
  for (const std::int32_t number : numbers) {
    const auto outline = outlines.find(number);
    if (outline != outlines.end()) {
      set.AddPage({FormPageName(number), TitleOf(number, outline->second, sections), writer.Body(outline->second)});
    } else {
      const std::string& caption = captions.at(number);
      set.AddPage({FormPageName(number), caption, "<p>" + Html(caption) + " is made by Fiscora from the whole return; it has no boxes to fill in.</p>\n"});
    }
    set.MapContext(kFormContextBase + number, FormPageName(number));
  }

  if (const auto contexts = resources.find("HELPCONTEXTS"); contexts != resources.end()) {
    modc::HelpContextsResource list;
    list.Read(contexts->second);
    for (std::int32_t i = 0; i < list.Contexts.Count(); ++i) {
      const TContextIDMapItem* item = list.Contexts.Items(i);
      const std::int32_t form = item->ContextId - kFormContextBase;
      if (numbers.count(form) > 0) continue;  // the form's own page serves it
      const std::string page = "context" + std::to_string(item->ContextId) + ".html";
      const std::string title = TitleOfContextName(item->Name);
      set.AddPage({page, title, "<p>" + Html(title) + ": help on this part of the return.</p>\n"});
      set.MapContext(item->ContextId, page);
    }
  }

  if (const auto keywords = resources.find("KEYWORDLIST"); keywords != resources.end()) {
    modc::KeywordListResource list;
    list.Read(keywords->second);
    for (const auto& [keyword, forms] : list.Entries())
      for (const std::int32_t form : forms) set.AddIndexEntry(platform::cp1252::ToUtf8(keyword), FormPageName(form));
  }
  return set;
}

}  // namespace helpgen
