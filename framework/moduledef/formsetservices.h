// What the module definition's user-interface lists, print jobs and
// predictive-typing store ask of the module definition that owns them: form
// names in the current language, module strings and the groups of the data
// structure. The module definition implements it; the lists hold it without
// owning it and answer "nothing known" while they have none.
#pragma once

#include <cstdint>
#include <string>

class FormSetServices {
 public:
  virtual ~FormSetServices() = default;

  // The form number of a unique name (a form's template name or an
  // interview section's name) in the current language; -1 when none.
  virtual std::int32_t FindUniqueName(const std::string& name) = 0;
  // The caption of a form in one of the caption styles (5: its short name;
  // 7: its template name, with "-" and the page list of Pages when Pages is
  // not 0), in the current language and without a client.
  virtual std::string GetFieldLocationText(std::int32_t style, std::int32_t formNumber, std::uint16_t copy,
                                           std::uint32_t pages) = 0;
  // The module string of that number (the current language's string table);
  // empty when none.
  virtual std::string GetLanguageString(std::int32_t number) = 0;

  // The number of the data-structure group of that name (case-insensitive);
  // -1 when none.
  virtual std::int32_t FindGroupNumber(const std::string& name) = 0;
  // The name of a group; empty when the number is no group.
  virtual std::string GetGroupName(std::int32_t group) = 0;
  // The number of text fields of a group; 0 when the number is no group.
  virtual std::int32_t GetGroupTextCount(std::int32_t group) = 0;
};
