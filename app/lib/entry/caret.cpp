/*
 * Turns caret settings and cell sizes into a caret's size and pixel offset, and tells the host
 * when to paint anew. A TCaret setter that changes something runs the handler its TSingleCaret
 * registered, which lays the caret out again and notifies the host if the caret is linked.
 * TCaretPair swaps which caret its base holds. Carets are shared by count: a TSingleCaret holds
 * one reference on its current caret, and a pair holds one more on both of its own.
 */
#include "app/lib/entry/caret.h"

// ---- TCaret ----

void TCaret::Release() {
  if (--refCount_ <= 0) delete this;
}

// Fields are set directly rather than through the setters, so the handler runs once. Block and
// half block leave the size to TSingleCaret::Layout, and a bitmap shape with no image keeps the
// old size until SetBitmap brings one.
void TCaret::SetShape(TCaretShape shape) {
  if (shape == shape_) return;
  shape_ = shape;
  switch (shape) {
    case csBlock: align_ = caLeft; break;
    case csHalfBlock: align_ = caBottom; break;
    case csVertLine:
      align_ = caLeft;
      width_ = 2;
      break;
    case csHorzLine:
      align_ = caBottom;
      height_ = 2;
      break;
    case csBitmap:
      if (!bitmap_.Empty()) {
        height_ = bitmap_.Height;
        width_ = bitmap_.Width;
      }
      break;
    case csCustom: break;
  }
  Changed();
}

void TCaret::SetAlign(TCaretAlign align) {
  if (align == align_) return;
  align_ = align;
  Changed();
}

void TCaret::SetBlinkTime(std::uint16_t milliseconds) {
  if (milliseconds == blinkTime_) return;
  blinkTime_ = milliseconds;
  Changed();
}

void TCaret::SetCaretHeight(std::int32_t height) {
  if (height < 1 || height == height_) return;
  height_ = height;
  Changed();
}

void TCaret::SetCaretWidth(std::int32_t width) {
  if (width < 1 || width == width_) return;
  width_ = width;
  Changed();
}

void TCaret::SetIsGray(bool gray) {
  if (gray == isGray_) return;
  isGray_ = gray;
  Changed();
}

void TCaret::SetBitmap(const TCaretBitmap* bitmap) {
  if (!bitmap) return;
  bitmap_ = *bitmap;
  if (shape_ == csBitmap && !bitmap_.Empty()) {
    height_ = bitmap_.Height;
    width_ = bitmap_.Width;
  }
  Changed();
}

void TCaret::SetBitmapHotSpot(std::int32_t x, std::int32_t y) {
  if (x == hotSpotX_ && y == hotSpotY_) return;
  hotSpotX_ = x;
  hotSpotY_ = y;
  if (shape_ == csBitmap) Changed();
}

void TCaret::SetChangeHandler(const void* owner, std::function<void()> handler) {
  handlerOwner_ = owner;
  onChange_ = std::move(handler);
}

void TCaret::ClearChangeHandler(const void* owner) {
  if (handlerOwner_ != owner) return;
  handlerOwner_ = nullptr;
  onChange_ = nullptr;
}

void TCaret::Changed() {
  if (onChange_) onChange_();
}

// ---- TSingleCaret ----

TSingleCaret::TSingleCaret(ICaretHost* owner) : owner_(owner) { SetCaret(new TCaret()); }

TSingleCaret::~TSingleCaret() {
  visible_ = false;
  linked_ = false;
  caret_->ClearChangeHandler(this);
  caret_->Release();
}

void TSingleCaret::SetCaret(TCaret* caret) {
  if (!caret) return;
  // Taken before the old caret is released, so setting the caret already held cannot free it.
  caret->AddRef();
  if (caret_) {
    caret_->ClearChangeHandler(this);
    caret_->Release();
  }
  caret_ = caret;
  caret_->SetChangeHandler(this, [this] { CaretTypeHasChanged(); });
  CaretTypeHasChanged();
}

void TSingleCaret::SetCellHeight(std::int32_t height) {
  if (height < 1 || height == cellHeight_) return;
  cellHeight_ = height;
  CaretTypeHasChanged();
}

void TSingleCaret::SetCharWidth(std::int32_t width) {
  if (width < 1 || width == charWidth_) return;
  charWidth_ = width;
  CaretTypeHasChanged();
}

void TSingleCaret::SetLinked(bool value) {
  if (value == linked_) return;
  // Linking without a window is ignored, while unlinking is accepted at any time.
  if (value && !(owner_ && owner_->CaretHostHasWindow())) return;
  linked_ = value;
  Notify();
}

void TSingleCaret::SetVisible(bool value) {
  if (value == visible_) return;
  visible_ = value;
  if (linked_) Notify();
}

void TSingleCaret::SetPosition(TCaretPoint point) {
  // Made kOff before the comparison, so moving from (-1, 5) to (-7, 5) counts as no change.
  if (point.X < 0) point.X = kOff;
  if (point.Y < 0) point.Y = kOff;
  if (point == position_) return;
  position_ = point;
  if (linked_) Notify();
}

// The link is dropped during layout and restored only if the host still has a window. The host is
// told whenever the caret was linked before, so it also learns of a link lost here. While
// unlinked, as in the constructor, the host is not called.
void TSingleCaret::CaretTypeHasChanged() {
  const bool wasLinked = linked_;
  linked_ = false;
  Layout();
  linked_ = wasLinked && owner_ && owner_->CaretHostHasWindow();
  if (wasLinked) Notify();
}

void TSingleCaret::Layout() {
  // The caret's own notification stays off while its size follows the cell.
  caret_->ClearChangeHandler(this);
  const std::int32_t cellH = cellHeight_;
  const std::int32_t cellW = charWidth_;
  switch (caret_->Shape()) {
    case csBlock:
      caret_->SetCaretHeight(cellH);
      caret_->SetCaretWidth(cellW);
      break;
    case csHalfBlock:
      caret_->SetCaretHeight(cellH / 2);
      caret_->SetCaretWidth(cellW);
      break;
    case csVertLine: caret_->SetCaretHeight(cellH); break;
    case csHorzLine: caret_->SetCaretWidth(cellW); break;
    case csCustom:
    case csBitmap: break;
  }
  caret_->SetChangeHandler(this, [this] { CaretTypeHasChanged(); });

  const std::int32_t freeH = cellH - caret_->CaretHeight();
  const std::int32_t freeW = cellW - caret_->CaretWidth();
  switch (caret_->Align()) {
    case caLeft:
      offsetY_ = freeH / 2;
      offsetX_ = 0;
      break;
    case caTop:
      offsetY_ = 0;
      offsetX_ = freeW / 2;
      break;
    case caRight:
      offsetY_ = freeH / 2;
      offsetX_ = freeW;
      break;
    case caBottom:
      offsetY_ = freeH;
      offsetX_ = freeW / 2;
      break;
    case caCenter:
      offsetY_ = freeH / 2;
      offsetX_ = freeW / 2;
      break;
  }
  if (caret_->Shape() == csBitmap) {
    // Moves the image back so that its hot spot, not its corner, lies on the aligned place.
    offsetY_ -= caret_->BitmapHotSpotY();
    offsetX_ -= caret_->BitmapHotSpotX();
  }
}

void TSingleCaret::Notify() {
  if (owner_) owner_->CaretHostChanged();
}

bool TSingleCaret::Shown() const { return linked_ && visible_ && position_.X != kOff && position_.Y != kOff; }

TCaretPaint TSingleCaret::Paint() const {
  TCaretPaint paint;
  // kOff is INT32_MAX, so it is passed on unchanged; adding an offset could overflow.
  paint.X = position_.X == kOff ? kOff : position_.X + offsetX_;
  paint.Y = position_.Y == kOff ? kOff : position_.Y + offsetY_;
  paint.Width = caret_->CaretWidth();
  paint.Height = caret_->CaretHeight();
  paint.Gray = caret_->IsGray();
  // Points into the caret's own image, so it holds only while that caret lives.
  if (caret_->Shape() == csBitmap && !caret_->Bitmap().Empty()) paint.Bitmap = &caret_->Bitmap();
  return paint;
}

std::int32_t TSingleCaret::BlinkPeriod(std::int32_t styleFlashTime) const {
  return caret_->BlinkTime() != 0 ? caret_->BlinkTime() : styleFlashTime;
}

// ---- TCaretPair ----

TCaretPair::TCaretPair(ICaretHost* owner)
    : TSingleCaret(owner), insertCaret_(new TCaret()), overwriteCaret_(new TCaret()) {
  // New carets have a count of 0, so the pair takes its own references. SetCaret then adds the
  // base's reference to the insert caret and frees the caret the base constructor made.
  insertCaret_->AddRef();
  overwriteCaret_->AddRef();
  overwriteCaret_->SetShape(csBlock);
  SetCaret(insertCaret_);
}

TCaretPair::~TCaretPair() {
  // The base destructor runs after this and releases the current caret; the base's own reference
  // keeps that one alive until then.
  insertCaret_->Release();
  overwriteCaret_->Release();
}

void TCaretPair::SetInsertCaret(TCaret* caret) {
  if (!caret || caret == insertCaret_) return;
  caret->AddRef();
  // In insert mode the base still holds the old caret, which therefore lives until SetCaret lets
  // it go.
  insertCaret_->Release();
  insertCaret_ = caret;
  if (insertMode_) SetCaret(caret);
}

void TCaretPair::SetOverwriteCaret(TCaret* caret) {
  if (!caret || caret == overwriteCaret_) return;
  caret->AddRef();
  overwriteCaret_->Release();
  overwriteCaret_ = caret;
  if (!insertMode_) SetCaret(caret);
}

void TCaretPair::SetInsertMode(bool value) {
  if (value == insertMode_) return;
  insertMode_ = value;
  // SetCaret also lays the caret out, which it needs because cell sizes set while it was not
  // current never reached it.
  SetCaret(value ? insertCaret_ : overwriteCaret_);
}
