/*
 * Registers on a viewer the functions that build its data, graphic and graph frames, one per frame
 * class. Nothing is captured: each function works on the viewer handed to it when called.
 */
#include "app/viewer/view/contentbuilders.h"

#include "app/viewer/frames/dataframe.h"
#include "app/viewer/frames/graphicframe.h"
#include "app/viewer/graphframe/graphframe.h"
#include "app/viewer/view/htmlviewer.h"
#include "framework/pageformat/pageobjects.h"

void AddContentBuilders(THTMLViewer& viewer) {
  viewer.SetBuilder(kClassDataFrame, [](THTMLViewer& v, const TFrameRequest& request, TBorderFrame* parent) {
    return BuildDataFrame(v, request, parent);
  });
  viewer.SetBuilder(kClassGraphic, [](THTMLViewer& v, const TFrameRequest& request, TBorderFrame* parent) {
    // Read at build time, so the frame gets the print colour mode then in force.
    return BuildGraphicFrame(v, request, parent, v.Settings.PrintColorMode);
  });
  viewer.SetBuilder(kClassGraph, [](THTMLViewer& v, const TFrameRequest& request, TBorderFrame* parent) {
    return BuildGraphFrame(v, request, parent);
  });
}
