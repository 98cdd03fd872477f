/*
 * Builds the dialog once in its constructor and fills the list again at every show event.
 * RebuildList turns the stored modules into list items, with the text under the display role and
 * the image index under kImageRole. The delegate reads both back when it paints, asks EntryImage
 * for the pixmap and places the parts with LayoutAboutEntry. Modules set while the box is open
 * therefore appear only at the next show event, and the image list must outlive the painting
 * because the dialog keeps just a pointer to it.
 */
#include "app/about/qt/dlgabout.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QVBoxLayout>

#include "app/lib/controls/qt/disablememo.h"
#include "app/lib/controls/qt/extlistbox.h"
#include "app/lib/text/qt/screentext.h"
#include "base/fileversion.h"
#include "base/programfiles.h"
#include "platform/identifiers.h"

namespace {

constexpr int kAboutWidth = 417, kAboutMinHeight = 520, kAboutMaxHeight = 600;
constexpr int kPictureWidth = 400, kPictureHeight = 240;
constexpr int kItemHeight = 18;
constexpr int kImageRole = Qt::UserRole;

// The constructor replaces %1 with the product's name.
constexpr char kNotice[] =
    "%1 prepares, checks, prints and files a UK Self Assessment income tax return for the year "
    "to 5 April 2003.\n\n"
    "The figures it works out follow the published rules for that year. Check every figure against your "
    "own records before you file, and keep a copy of each return you send.\n\n"
    "Your returns are kept on this computer; a return's password is never stored or sent anywhere.";

// Our picture: the program's name on a band of colour.
QPixmap AboutPicture() {
  QPixmap picture(kPictureWidth, kPictureHeight);
  // A new pixmap's pixels are undefined, and the rounded rectangle leaves the corners unpainted,
  // so they must be cleared first.
  picture.fill(Qt::transparent);
  QPainter painter(&picture);
  painter.setRenderHint(QPainter::Antialiasing);
  QLinearGradient band(0, 0, kPictureWidth, kPictureHeight);
  band.setColorAt(0, QColor(0x1F, 0x4E, 0x79));
  band.setColorAt(1, QColor(0x2E, 0x8B, 0x57));
  painter.setBrush(band);
  // Without this the band would get an outline in the painter's default pen.
  painter.setPen(Qt::NoPen);
  painter.drawRoundedRect(QRectF(0, 0, kPictureWidth, kPictureHeight), 16, 16);
  painter.setPen(Qt::white);
  QFont title(QStringLiteral("Arial"));
  title.setPixelSize(44);
  title.setBold(true);
  painter.setFont(title);
  painter.drawText(QRect(0, 50, kPictureWidth, 80), Qt::AlignCenter, ScreenText(ids::kProductName));
  QFont subtitle(QStringLiteral("Arial"));
  subtitle.setPixelSize(18);
  painter.setFont(subtitle);
  painter.drawText(QRect(0, 130, kPictureWidth, 60), Qt::AlignCenter,
                   QStringLiteral("Self Assessment tax return\n6 April 2002 to 5 April 2003"));
  return picture;
}

// Draws an entry as its name (after its image) and its version.
class TAboutEntryDelegate : public QStyledItemDelegate {
 public:
  // The reference stays valid for painting because the list box owns the delegate and is itself a
  // child of the dialog.
  TAboutEntryDelegate(const TDlgFiscora2003About& about, QObject* parent)
      : QStyledItemDelegate(parent), about_(about) {}

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const QRect row = option.rect;
    // The base paint is not called, so a row shows no selection highlight; the fill also wipes
    // what was drawn there before.
    painter->fillRect(row, option.palette.button());
    const QPixmap* image = about_.EntryImage(index.data(kImageRole).toInt());
    // QRect::right() is the last pixel inside the row, so 1 is added to get the edge: a row at 0
    // that is 400 wide gives 400, and its version starts at 325.
    const TAboutLayout at = LayoutAboutEntry(row.left(), row.top(), row.right() + 1, image ? image->width() : 0);
    if (image != nullptr) painter->drawPixmap(at.ImageX, at.ImageY, *image);
    const TAboutText text = SplitAboutText(StoredLines(index.data(Qt::DisplayRole).toString()));
    painter->setPen(option.palette.buttonText().color());
    // drawText at a point takes the text's baseline, not its top, hence the ascent.
    const int baseline = at.TextY + option.fontMetrics.ascent();
    painter->drawText(at.NameX, baseline, ScreenLines(text.Name));
    painter->drawText(at.VersionX, baseline, ScreenLines(text.Version));
  }
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override {
    // The 18 pixels hold a 16 pixel image drawn 1 pixel down; a taller icon would run into the
    // next row.
    return {option.rect.width(), kItemHeight};
  }

 private:
  const TDlgFiscora2003About& about_;
};

}  // namespace

TDlgFiscora2003About::TDlgFiscora2003About(QWidget* parent) : QDialog(parent) {
  setWindowTitle(QStringLiteral("About"));
  setWindowFlags(Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  setFont(QFont(QStringLiteral("Arial")));
  setFixedWidth(kAboutWidth);
  setMinimumHeight(kAboutMinHeight);
  setMaximumHeight(kAboutMaxHeight);

  auto* picture = new QLabel(this);
  picture->setPixmap(AboutPicture());
  picture->setFixedSize(kPictureWidth, kPictureHeight);
  picture->setAttribute(Qt::WA_TranslucentBackground);

  auto* notice = new TDisableMemo(this);
  notice->setFont(QFont(QStringLiteral("Times New Roman")));
  notice->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  notice->setPlainText(ScreenText(kNotice).arg(ScreenText(ids::kProductName)));

  listBox_ = new TExtListBox(this);
  listBox_->SetMouseActivate(false);
  listBox_->setFrameShape(QFrame::NoFrame);
  // The view may measure one item and use it for all, which holds because sizeHint gives a fixed
  // height.
  listBox_->setUniformItemSizes(true);
  // A view does not take ownership of its delegate, so the list box is passed as parent to have it
  // deleted.
  listBox_->setItemDelegate(new TAboutEntryDelegate(*this, listBox_));
  QPalette palette = listBox_->palette();
  // The area below the last row is painted in the Base colour; this makes it match the row
  // background the delegate fills.
  palette.setColor(QPalette::Base, palette.color(QPalette::Button));
  listBox_->setPalette(palette);

  auto* memoryRow = new QHBoxLayout;
  memoryRow->addWidget(new QLabel(QStringLiteral("Physical Memory:"), this));
  // Read once here; showing the box again does not refresh it.
  physMem_ = new QLabel(ScreenText(PhysicalMemoryText(TotalPhysicalMemory())), this);
  memoryRow->addWidget(physMem_);
  memoryRow->addStretch(1);
  auto* ok = new QPushButton(QStringLiteral("OK"), this);
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  memoryRow->addWidget(ok);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(picture, 0, Qt::AlignHCenter);
  // The notice and the list have equal stretch and share the height that the fixed picture and the
  // memory row leave.
  layout->addWidget(notice, 1);
  layout->addWidget(listBox_, 1);
  layout->addLayout(memoryRow);
  resize(kAboutWidth, kAboutMinHeight);
}

const QPixmap* TDlgFiscora2003About::EntryImage(int imageIndex) const {
  // The null test must come first, as the size is read through the pointer. With two images,
  // indexes 0 and 1 pass and -1 and 2 give null.
  if (images_ == nullptr || imageIndex < 0 || imageIndex >= images_->size()) return nullptr;
  const QPixmap& image = (*images_)[imageIndex];
  // The pointer leads into the caller's list, so it is good only until that list changes; use it
  // at once and do not keep it.
  return image.isNull() ? nullptr : &image;
}

void TDlgFiscora2003About::showEvent(QShowEvent* event) {
  // Filled before the base handler runs, so the rows are in place when the dialog appears.
  RebuildList();
  QDialog::showEvent(event);
}

void TDlgFiscora2003About::RebuildList() {
  listBox_->setUpdatesEnabled(false);
  // This deletes the old items too; pointers to them do not survive a rebuild.
  listBox_->clear();
  for (const TAboutEntry& entry : AboutEntries(FileVersionText(ProgramFileName()), modules_)) {
    // Passing the list box to the constructor appends the item and gives the list box ownership.
    auto* item = new QListWidgetItem(ScreenLines(entry.Text), listBox_);
    item->setData(kImageRole, entry.ImageIndex);
  }
  listBox_->setUpdatesEnabled(true);
}
