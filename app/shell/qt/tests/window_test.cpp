// The window side of the host services: messages through the message bus,
// plain-text message boxes, sounds; and the module image lists.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QMessageBox>
#include <QWidget>
#include <memory>

#include "app/lib/events/qt/messagebus.h"
#include "app/shell/modules/qt/fiscoraservices.h"
#include "app/shell/modules/qt/moduleimages.h"
#include "framework/module/windowmessages.h"
#include "qtshared/testing/modaldriver.h"
#include "qtshared/testing/widgetapp.h"

namespace {

class Form : public QWidget, public TMessageForm {
 public:
  explicit Form(std::int64_t answer) : answer_(answer) { messagebus::AddForm(this); }
  std::int64_t Perform(std::uint32_t message, std::int64_t, std::int64_t) override {
    messages.push_back(message);
    return answer_;
  }
  std::vector<std::uint32_t> messages;

 private:
  std::int64_t answer_;
};

class WindowServicesTest : public ::testing::Test {
 protected:
  com::ComPtr<TKBFiscoraServices> Services(QWidget* mainWindow) {
    return com::ComPtr<TKBFiscoraServices>(new TKBFiscoraServices(manager_, live_, mainWindow, nullptr));
  }

  QApplication& app_ = TestWidgetApplication();
  // Outlives the manager: the modules report to it as the manager lets them go.
  TLiveObjects live_{[] { return false; }, [] {}};
  TModuleManager manager_{"\\Software\\Orvane\\Test"};
};

TEST_F(WindowServicesTest, MessagesReachTheFormsAndTheMainWindow) {
  const com::ComPtr<TKBFiscoraServices> services = Services(nullptr);
  EXPECT_EQ(services->BroadcastToForms(msg::kFileChanged, 0, 0), 0);  // no form open
  EXPECT_EQ(services->SendMainWindowMessage(msg::kAskPassword, 0, 0), 0);

  auto main = std::make_unique<Form>(0);
  auto other = std::make_unique<Form>(7);
  const com::ComPtr<TKBFiscoraServices> withMain = Services(main.get());
  EXPECT_EQ(withMain->BroadcastToForms(msg::kFileChanged, 0, 0), 2);
  // The form added last is first in order and answers: the main window is not asked.
  EXPECT_EQ(withMain->SendToFormsUntilHandled(msg::kFileState, 0, 0), 7);
  EXPECT_EQ(withMain->SendMainWindowMessage(msg::kAskPassword, 0, 0), 0);
  EXPECT_EQ(main->messages, (std::vector<std::uint32_t>{msg::kFileChanged, msg::kAskPassword}));
  EXPECT_EQ(other->messages, (std::vector<std::uint32_t>{msg::kFileChanged, msg::kFileState}));

  main.reset();  // the main window is gone: nobody answers
  EXPECT_EQ(withMain->SendMainWindowMessage(msg::kAskPassword, 0, 0), 0);
}

TEST_F(WindowServicesTest, MessageDlgShowsPlainTextAndAnswersTheButtonPressed) {
  const com::ComPtr<TKBFiscoraServices> services = Services(nullptr);
  QString shown;
  Qt::TextFormat format = Qt::AutoText;
  qttesting::TModalDriver dialogs;
  dialogs.Then<QMessageBox>([&](QMessageBox& box) {
    shown = box.text();
    format = box.textFormat();
    box.button(QMessageBox::No)->click();
  });
  const uint16_t answer =
      services->MessageDlg("<b>Smith.S03</b> is in use.", kDlgConfirmation, kDlgButtonYes | kDlgButtonNo, 0);
  EXPECT_EQ(answer, kDlgAnswerNo);
  EXPECT_EQ(shown, QStringLiteral("<b>Smith.S03</b> is in use."));
  EXPECT_EQ(format, Qt::PlainText);
  EXPECT_EQ(MessageDlgAnswer(QMessageBox::Yes), kDlgAnswerYes);
}

// The test program carries no sounds: every sound is refused without error.
TEST_F(WindowServicesTest, ASoundTheProgramLacksAnswersFalse) {
  const com::ComPtr<TKBFiscoraServices> services = Services(nullptr);
  EXPECT_FALSE(services->PlaySound("OVERRIDECLICK"));
  EXPECT_FALSE(services->PlaySound(""));
}

std::string Bitmap(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "BMP");
  return bytes.toStdString();
}

TEST(ModuleImages, FuchsiaIsTransparentAndAMissingIconIsAnEmptyImage) {
  TestWidgetApplication();
  QImage icon(2, 1, QImage::Format_RGB32);
  icon.setPixel(0, 0, qRgb(255, 0, 255));
  icon.setPixel(1, 0, qRgb(200, 0, 0));
  TQtModuleImageList list(24);
  EXPECT_EQ(list.AddBitmap(Bitmap(icon)), 0);
  EXPECT_EQ(list.AddBitmap(""), 1);
  EXPECT_EQ(list.AddBitmap("not a bitmap"), 2);

  const QImage first = list.Images()[0].toImage();
  EXPECT_EQ(qAlpha(first.pixel(0, 0)), 0);
  EXPECT_EQ(first.pixel(1, 0), qRgb(200, 0, 0));
  for (int i : {1, 2}) {
    const QImage empty = list.Images()[i].toImage();
    EXPECT_EQ(empty.size(), QSize(24, 24));
    EXPECT_EQ(qAlpha(empty.pixel(5, 5)), 0);
  }

  // An icon added after the list was first drawn (a module registered
  // later) is decoded in its place when the list is drawn again.
  EXPECT_EQ(list.AddBitmap(Bitmap(icon)), 3);
  ASSERT_EQ(list.Images().size(), 4);
  EXPECT_EQ(list.Images()[3].toImage().pixel(1, 0), qRgb(200, 0, 0));
  EXPECT_EQ(qAlpha(list.Images()[0].toImage().pixel(0, 0)), 0);
}

}  // namespace
