// A field's cross-reference link (field link kind 1): the form a field's
// dictionary entry leads to, found through the client. Shift+F5 follows it
// and the main window offers the cross-reference command while it exists.
#pragma once

#include <cstdint>
#include <vector>

#include "framework/datamodel.h"
#include "framework/fieldref.h"
#include "framework/module/ikbclient.h"

class IKBFormSet;
class TFieldPlugIn;
struct TFieldDictionaryItem;

// The dictionary entry's field references as items of the client's
// linked-group search. The 8-byte references carry no flag word of their
// own, so each item asks for the first applicable form of that field.
std::vector<TLinkedFieldItem> CrossReferenceItems(const TFieldDictionaryItem& definition);

// The field's cross-reference for the page's copy. Tried in turn: the
// client's search over the entry's field references; the page plug-in's
// form references to forms of the field's group, the field's row mapped
// by the client; the first applicable form of the entry's form list when
// its first place names a form. A form found gives a link of kind 4 with
// the copy and row found; otherwise Kind stays 0 and Target is -1 (no
// cross-reference). Without a client or a dictionary entry Target is -1
// too. The plug-in entry is always -1: a cross-reference never applies a
// plug-in's link choice.
TXRefAndFlags FieldCrossReference(IKBClient* client, IKBFormSet* formSet, TFieldPlugIn* pagePlugIn,
                                  const TQReference& fieldRef, int16_t copy);
