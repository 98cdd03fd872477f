// The texts by which a form (or a field's page, or an interview section) is
// named to the user, in eight caption styles, with an optional list of the
// printed pages.
#pragma once

#include <cstdint>
#include <string>

class TFormInformationAbstract;

// What a form's title needs of a client. The module definition passes the
// client's own answers through it: its copy count of a group
// (IKBClient.GetCopyCount) and its evaluator's text of the title expression
// after SetFormCount (IKBClient.GetEvaluator, EvaluateText).
class FormTitleClient {
 public:
  virtual ~FormTitleClient() = default;

  virtual std::int16_t GetCopyCount(std::int16_t groupId) = 0;
  // The text value of Expression with FORMCOUNT set to FormCount, in an
  // evaluation context whose copy is Copy.
  virtual std::string EvaluateTitle(const std::string& expression, std::int32_t formCount, std::int32_t copy) = 0;
};

// The numbers i + 1 of the bits i of Pages that are set, from bit 0 upwards,
// joined by ","; stops when the remaining value is 0 or 0x7FFFFFFF.
std::string FormPageList(std::uint32_t pages);

// The caption styles, by what they give.
inline constexpr std::int32_t kCaptionText1 = 0;
inline constexpr std::int32_t kCaptionShortName = 1;  // the short name with the copy ("SA101#2")
inline constexpr std::int32_t kCaptionParent = 2;
inline constexpr std::int32_t kCaptionTitle = 3;
inline constexpr std::int32_t kCaptionShortNameAndTitle = 4;
inline constexpr std::int32_t kCaptionBareShortName = 5;
inline constexpr std::int32_t kCaptionCaption = 6;
inline constexpr std::int32_t kCaptionTemplateName = 7;

// The caption of a definition in Style (taken modulo 128):
//   0 Text1; 1 the short name (the parent's when empty), with "#" or
//   "#<copy + 1>" for a multi-copy form and "-" and the page list when Pages
//   is not 0; 2 style 1 of the parent when there is one; 3 the title;
//   4 style 1, ":" and the title (style 1 alone when the title is empty);
//   5 the short name; 6 the caption (each the parent's when empty);
//   7 the template name, with "-" and the page list when Pages is not 0
//   and the name is not empty. Other styles and a null definition give "".
// The title is the trimmed text of the title expression for the copy when a
// client is given, the definition has a title expression, Copy is not
// negative and the client has copies of the definition's group; else the
// style-6 caption. With Pages not 0 it ends in " - pages " and the list.
std::string FormCaption(std::int32_t style, TFormInformationAbstract* definition, std::int32_t copy,
                        std::uint32_t pages, FormTitleClient* client);
