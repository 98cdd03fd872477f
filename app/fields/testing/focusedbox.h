// The field dialogs' tests over a new return of the real module and a fake
// page view whose focus is on an amount box of the main return.
#pragma once

#include <gtest/gtest.h>

#include "app/fields/testing/fakeviewer.h"
#include "app/fields/testing/fieldreturn.h"
#include "framework/datamodel.h"

class FocusedBoxTest : public ::testing::Test {
 protected:
  FocusedBoxTest() {
    viewer.Client = ret.Client();
    viewer.FocusedRef = ret.Ref("SA100.R[3]");
  }
  // The focused box's attachment; null without one.
  TAttachmentAbstract* Attachment() { return ret.Client()->FindAttachment(viewer.FocusedRef); }

  TFieldReturn ret;
  TFakeViewer viewer;
};
