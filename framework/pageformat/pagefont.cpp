/*
 * Keeps a page font's data and its measured state in step: each setter marks the metrics as out of
 * date, and only name, style and nominal size are stored.
 */
#include "framework/pageformat/pagefont.h"

#include "framework/filer.h"
#include "framework/pageformat/pagestream.h"

void THTMLFont::SetName(const std::string& name) {
  name_ = name;
  Changed();
}

void THTMLFont::SetStyle(uint8_t style) {
  style_ = style;
  Changed();
}

void THTMLFont::SetSize(int32_t size) {
  size_ = size;
  Changed();
}

void THTMLFont::SetColor(int32_t color) {
  color_ = color;
  Changed();
}

void THTMLFont::SetNominalSize(int32_t size) {
  nominalSize_ = size;
  SetSize(size);
}

void THTMLFont::Load(TKBFiler& filer) {
  SetName(filer.ReadString());
  SetStyle(filer.ReadUInt8());
  // Leaves size_ alone: a stored 12 read into a new font gives NominalSize 12 but Size 8 until the
  // viewer sets it.
  nominalSize_ = filer.ReadInt32();
}

void THTMLFont::Save(TKBFiler& filer) const {
  filer.WriteString(name_);
  filer.WriteUInt8(style_);
  filer.WriteInt32(nominalSize_);
}

void THTMLFont::StoreMetrics(const TFontMetricsRecord& metrics) {
  metrics_ = metrics;
  measured_ = true;
}

void TFontCollection::Load(TKBFiler& filer) {
  RegisterPageClasses();
  FreeAll();
  LoadOwnedObjects<THTMLFont>(*this, filer);
}
