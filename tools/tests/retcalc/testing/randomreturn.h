// Random returns for property tests of the calculation and the audit: the
// user's boxes and table columns of every page (read from the module data's
// page sources), filled with random figures, dates, choices and texts from
// one seed, so a failing return can be written out and replayed with the
// calculator.
#pragma once

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace retcalctest {

// One field the user can enter: its group, kind ('R' number, 'S' text, 'B'
// choice), number, whether a number is a date, and the codes a choice takes.
struct EntryField {
  std::string Group;
  char Kind = 'R';
  std::int32_t Field = 0;
  bool Date = false;
  std::vector<int> Choices;
};

// The fields of the pages the user fills in (every form source under
// moduledata/forms but the calculation's own sheets and the summary), each
// once, grouped by their group in file order.
std::vector<EntryField> UserEntryFields();

// How a group is addressed: by copy, by row, or both.
struct GroupShape {
  bool Copies = false;
  bool Rows = false;
};

// Builds returns as calculator input lines ("Group.R[copy,row,field] = value").
class RandomReturnMaker {
 public:
  using ShapeOf = std::function<GroupShape(const std::string& group)>;

  RandomReturnMaker(std::vector<EntryField> fields, ShapeOf shape);

  // The return made from Seed: about half the pages used, each with a
  // random share of its fields, one or two copies and rows where the group
  // has them, and for a couple the spouse's pages the same way.
  std::string Make(std::uint32_t seed) const;

 private:
  void AddPages(std::mt19937& random, bool spouse, std::string& lines) const;
  std::string Value(std::mt19937& random, const EntryField& field) const;

  std::vector<EntryField> fields_;
  ShapeOf shape_;
};

}  // namespace retcalctest
