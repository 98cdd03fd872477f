/*
 * Builds the display text for a form definition. FormCaption picks the style and combines two
 * building blocks, MenuCaption for the short name with its copy mark and Title for the evaluated
 * or plain title; both append the page list when page bits are given. Empty names are taken from
 * the parent definition. No state is kept between calls.
 */
#include "framework/moduledef/formcaption.h"

#include "framework/datamodel.h"
#include "platform/trim.h"

namespace {

constexpr std::uint32_t kPageListStop = 0x7FFFFFFF;

std::string ShortNameOf(TFormInformationAbstract* definition) {
  TFormInformationAbstract* parent = definition->GetParent();
  if (definition->ShortName().empty() && parent != nullptr) return parent->ShortName();
  return definition->ShortName();
}

std::string CaptionOf(TFormInformationAbstract* definition) {
  TFormInformationAbstract* parent = definition->GetParent();
  if (definition->Caption().empty() && parent != nullptr) return parent->Caption();
  return definition->Caption();
}

std::string MenuCaption(TFormInformationAbstract* definition, std::int32_t copy, std::uint32_t pages) {
  std::string text = ShortNameOf(definition);
  // Copies count from 0 but are shown from 1, so copy 1 gives "#2"; a negative copy means no
  // particular one and gives a bare "#".
  if (definition->IsMultiCopy()) text += copy < 0 ? "#" : "#" + std::to_string(copy + 1);
  if (pages != 0) text += "-" + FormPageList(pages);
  return text;
}

std::string Title(TFormInformationAbstract* definition, std::int32_t copy, std::uint32_t pages,
                  FormTitleClient* client) {
  std::string title;
  // Kept apart from the text, because an expression may evaluate to nothing: that empty title
  // stands and does not fall back to the caption.
  bool evaluated = false;
  const std::string expression = definition->GetTitleExpression();
  if (client != nullptr && !expression.empty() && copy >= 0) {
    const std::int16_t count = client->GetCopyCount(definition->GetGroupId());
    if (count > 0) {
      title = std::string(platform::Trim(client->EvaluateTitle(expression, count, copy)));
      evaluated = true;
    }
  }
  if (!evaluated) title = CaptionOf(definition);
  if (pages != 0) title += " - pages " + FormPageList(pages);
  return title;
}

}  // namespace

// Pages 0x16 has bits 1, 2 and 4 set and gives "2,3,5". The stop value is tested before each bit,
// so 0xFFFFFFFF gives just "1": after one shift 0x7FFFFFFF remains.
std::string FormPageList(std::uint32_t pages) {
  std::string list;
  for (int page = 1; pages != 0 && pages != kPageListStop; ++page, pages >>= 1) {
    if ((pages & 1) == 0) continue;
    if (!list.empty()) list += ",";
    list += std::to_string(page);
  }
  return list;
}

std::string FormCaption(std::int32_t style, TFormInformationAbstract* definition, std::int32_t copy,
                        std::uint32_t pages, FormTitleClient* client) {
  if (definition == nullptr) return {};
  // Style 129 acts as style 1. A negative style leaves a remainder of 0 or below, so it gives
  // either Text1 or the empty default.
  switch (style % 128) {
    case 0: return definition->GetText1();
    case 1: return MenuCaption(definition, copy, pages);
    case 2: {
      TFormInformationAbstract* parent = definition->GetParent();
      return MenuCaption(parent != nullptr ? parent : definition, copy, pages);
    }
    case 3: return Title(definition, copy, pages, client);
    case 4: {
      const std::string title = Title(definition, copy, pages, client);
      const std::string menu = MenuCaption(definition, copy, pages);
      return title.empty() ? menu : menu + ":" + title;
    }
    case 5: return ShortNameOf(definition);
    case 6: return CaptionOf(definition);
    case 7: {
      std::string name = definition->GetTemplateName();
      if (pages != 0 && !name.empty()) name += "-" + FormPageList(pages);
      return name;
    }
    default: return {};
  }
}
