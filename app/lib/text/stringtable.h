// The main program's string table: user texts by string id, each with an
// English and a French half; the half follows the language of the texts
// (base/language.h). Texts are Windows-1252; "%s" marks a value to insert.
#pragma once

#include <string>

// Messages of the entry control's validation.
enum : int {
  kStrNumberBetween = 65221,
  kStrValidNumber = 65222,
  kStrRequiredField = 65223,
  kStrValidDate = 65224,
  kStrValidTime = 65225,
  kStrValidItem = 65226,
  kStrValidDay = 65227,
  kStrValidMonth = 65228,
  kStrValidYear = 65229,
  kStrValidMeasure = 65230,
  kStrMeasureBetween = 65231,
  kStrTextTooLong = 65232,  // a paste longer than the field holds
};

// Texts of the main window.
enum : int {
  kStrUsedForms = 65240,     // the navigator's group of the forms in use
  kStrModified = 65241,      // the status bar's first panel
  kStrMonitorError = 65242,  // a monitor whose formula fails
  kStrForm = 65243,          // the word for a form in "New %s" without a form in front
};

// The text of string Id in the current language; "" for an id the table
// does not hold.
std::string LoadStr(int id);
