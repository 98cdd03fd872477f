/*
 * Feeds command numbers with their data to a handler and checks the request each call returns.
 * Zero data is tested apart from nonzero data because it overrides the command's usual meaning. A
 * handler remembers a pop-up point between calls, so call order on one instance matters.
 */
#include "app/help/helpcommand.h"

#include <gtest/gtest.h>

namespace help {
namespace {

using Kind = THelpRequest::Kind;

TEST(HelpCommandTest, DataZeroShowsProgramHelpForEveryCommandButQuit) {
  for (const std::uint16_t command :
       {kHelpContext, kHelpContents, kHelpContextPopup, kHelpSetPopupPosition, std::uint16_t{4}}) {
    // A fresh handler per command keeps a point left by one from affecting the next.
    THelpCommandHandler handler;
    EXPECT_EQ(handler.Handle(command, 0).What, Kind::ProgramHelpPage) << "command " << command;
  }
  THelpCommandHandler handler;
  EXPECT_EQ(handler.Handle(kHelpQuit, 0).What, Kind::None);
}

TEST(HelpCommandTest, ContextCommandShowsTheProgramHelpAtTheContext) {
  THelpCommandHandler handler;
  const THelpRequest request = handler.Handle(kHelpContext, 50011);
  EXPECT_EQ(request.What, Kind::Context);
  EXPECT_EQ(request.Context, 50011);
  EXPECT_EQ(handler.Handle(kHelpQuit, 50011).What, Kind::None);
  EXPECT_EQ(handler.Handle(5, 50011).What, Kind::None);
}

// The point of command 13 serves the next pop-up only; x and y are signed.
TEST(HelpCommandTest, PopupPositionServesOnePopupThenTheCursor) {
  THelpCommandHandler handler;
  // The low word is x and the high word y: 0xFFF6 is 65526 unsigned, but -10 as a signed 16-bit
  // value.
  const std::int32_t point = static_cast<std::int32_t>((0xFFF6u << 16) | 300u);  // (300, -10)
  EXPECT_EQ(handler.Handle(kHelpSetPopupPosition, point).What, Kind::None);
  const THelpRequest first = handler.Handle(kHelpContextPopup, 52448);
  EXPECT_EQ(first.What, Kind::Popup);
  EXPECT_EQ(first.Context, 52448);
  ASSERT_TRUE(first.At.has_value());
  EXPECT_EQ(*first.At, (THelpPoint{300, -10}));
  // Repeating the identical call on the same handler shows that the first pop-up used up the
  // point.
  const THelpRequest second = handler.Handle(kHelpContextPopup, 52448);
  EXPECT_EQ(second.What, Kind::Popup);
  EXPECT_FALSE(second.At.has_value());
}

}  // namespace
}  // namespace help
