/*
 * Ties each page class to its type code in the stream class registry, together with a reader and a
 * writer made from templates. The registry works with TObject pointers, and the templates turn
 * them back into the concrete class before calling its Load or Save. Registration must come before
 * a page is read, since an item is created from its code alone.
 */
#include "framework/pageformat/pagestream.h"

#include <mutex>

#include "framework/pageformat/pagefield.h"
#include "framework/pageformat/pagefont.h"
#include "framework/pageformat/pageframes.h"
#include "framework/pageformat/pageobjects.h"

namespace {

template <class T>
void ReadObject(TObject* object, TKBFiler& filer) {
  // The cast is unchecked, so the object must have been created under the same registration as
  // this reader.
  static_cast<T*>(object)->Load(filer);
}

template <class T>
void WriteObject(TObject* object, TKBFiler& filer) {
  static_cast<T*>(object)->Save(filer);
}

// Each class's default constructor sets its kind word, so no class needs a
// construction routine of its own.
template <class T>
void Register(const char* name, int16_t code) {
  RegisterStreamClass(ClassRefOf<T>(name), code, nullptr, ReadObject<T>, WriteObject<T>);
}

}  // namespace

void RegisterPageClasses() {
  static std::once_flag once;
  // Concurrent callers wait here until the first has finished, so none goes on with a half-filled
  // registry. If the call throws, the next caller runs it again.
  std::call_once(once, [] {
    Register<THTMLFormat>("THTMLFormat", kCodeFormat);
    Register<THTMLText>("THTMLText", kCodeText);
    Register<THTMLGraphic>("THTMLGraphic", kCodeGraphic);
    Register<THTMLField>("THTMLField", kCodeField);
    Register<THTMLTextFrame>("THTMLTextFrame", kCodeTextFrame);
    Register<THTMLTab>("THTMLTab", kCodeTab);
    Register<THTMLBreak>("THTMLBreak", kCodeBreak);
    Register<THTMLIfCondition>("THTMLIfCondition", kCodeIf);
    Register<THTMLElseCondition>("THTMLElseCondition", kCodeElse);
    Register<THTMLTextVariable>("THTMLTextVariable", kCodeTextVariable);
    Register<THTMLFont>("THTMLFont", kCodeFont);
    Register<TFontCollection>("TFontCollection", kCodeFontCollection);
    Register<THTMLTable>("THTMLTable", kCodeTable);
    Register<THTMLNewRow>("THTMLNewRow", kCodeNewRow);
    Register<THTMLDataFrame>("THTMLDataFrame", kCodeDataFrame);
    Register<THTMLGraph>("THTMLGraph", kCodeGraph);
    Register<THTMLSection>("THTMLSection", kCodeSection);
    Register<THTMLLine>("THTMLLine", kCodeLine);
    Register<THTMLGlyph>("THTMLGlyph", kCodeGlyph);
    Register<THTMLScrollBar>("THTMLScrollBar", kCodeScrollBar);
    Register<THTMLLoop>("THTMLLoop", kCodeLoop);
  });
}
