// Setting the browser's in-place editor up for the field frame it edits:
// input type, options, items and picture by the field's type, then its
// colours, read-only state and text by the field's current flag word.
#pragma once

class TFieldFrame;
class THTMLEdit;
class THTMLViewer;

void ConfigureEditor(THTMLEdit& editor, TFieldFrame& frame, THTMLViewer& viewer);
// Force selects the whole text even when it did not change.
void UpdateEditor(THTMLEdit& editor, TFieldFrame& frame, THTMLViewer& viewer, bool force);
