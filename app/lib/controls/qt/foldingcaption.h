// The caption of a group the user folds and unfolds: a flat tool button
// with an arrow, checked while the group's body shows.
#pragma once

class QString;
class QToolButton;
class QWidget;

// The caption shows and hides the body as it is checked (open at first).
QToolButton* NewFoldingCaption(const QString& text, QWidget* body, QWidget* parent);
