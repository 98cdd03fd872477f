// The builders of data, picture and chart frames for a page viewer. The
// viewer itself has those of text frames, tables and fields; its owner (the
// browser control, the page printer) adds these.
#pragma once

class THTMLViewer;

void AddContentBuilders(THTMLViewer& viewer);
