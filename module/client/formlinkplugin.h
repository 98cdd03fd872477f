// TFormLinkPlugIn: a field plug-in whose choices are groups of the client
// (the candidates); choosing one links the field's own group to it with an
// ordinary group link, saved with the return.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "framework/datamodel.h"

class TPrimativeGroup;

class TFormLinkPlugIn : public TFieldPlugIn {
 public:
  // The text and place among the candidates of the one the field's group is
  // linked to; empty and -1 when none (or when the group does not exist).
  void GetChoice(IKBClient* client, const TQReference& ref, std::string& text, std::int16_t& index) override;
  // Every candidate's text, its place as its object; built anew each call.
  TLineList* GetChoiceList(IKBClient* client, std::int32_t unused, std::int16_t key) override;
  bool HasChoices(IKBClient* client) override;
  // Removes the link to the candidate the field's group is linked to, then
  // links it to candidate Index (Text its text); Index -1 only unlinks. An
  // index beyond the candidates raises before anything changes.
  void SetChoice(IKBClient* client, const TQReference& ref, std::string& text, std::int16_t& index) override;

 protected:
  virtual std::vector<TPrimativeGroup*> GetCandidates(IKBClient* client) = 0;
  virtual std::string GetCandidateText(TPrimativeGroup& group) = 0;
};

// The last of the candidates that Group is linked to; null when none.
TPrimativeGroup* FindLinkedCandidate(const std::vector<TPrimativeGroup*>& candidates, TPrimativeGroup& group);
