// Tests: every command of a menu has an underlined letter that no other
// item of the same menu has, so that Alt and the letter reach the one
// command it names.
#pragma once

#include <QAction>
#include <QList>
#include <QString>
#include <map>
#include <string>
#include <vector>

namespace qttesting {

// What is wrong with the letters of Items (one menu's items, separators
// skipped): an item without a letter, or one that shares its letter with an
// earlier item. Empty when every item has a letter of its own.
inline std::vector<std::string> MenuLetterFaults(const QList<QAction*>& items) {
  std::vector<std::string> faults;
  std::map<QChar, QString> letters;
  for (const QAction* item : items) {
    if (item->isSeparator()) continue;
    const QString text = item->text();
    qsizetype mark = text.indexOf(QLatin1Char('&'));
    while (mark >= 0 && mark + 1 < text.size() && text.at(mark + 1) == QLatin1Char('&'))
      mark = text.indexOf(QLatin1Char('&'), mark + 2);  // "&&" shows an ampersand
    if (mark < 0 || mark + 1 >= text.size()) {
      faults.push_back(text.toStdString() + " has no letter");
      continue;
    }
    const auto [shared, added] = letters.emplace(text.at(mark + 1).toLower(), text);
    if (!added) faults.push_back(text.toStdString() + " shares its letter with " + shared->second.toStdString());
  }
  return faults;
}

}  // namespace qttesting
