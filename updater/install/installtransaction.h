// TInstallTransaction: changes a set of files in one folder all together or
// not at all. New content is first written to hidden temporary files in the
// folder (checked, with its mode and times, and flushed to disk); Commit
// then renames each into place and removes the files to delete. Each
// replaced or removed file stays reachable under a hidden name until the
// whole set is in place, so a failure puts every file back as it was.
#pragma once

#include <sys/types.h>

#include <cstdint>
#include <ctime>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/exception.h"

namespace patch {

// A step of an installation failed; Source names the patch file that asked
// for it, Target the file it was to change, Deletion tells a removal from a
// placement.
class FISCORA_EXPORT EInstallStep : public Exception {
 public:
  EInstallStep(const std::string& message, std::string source, std::string target, bool deletion)
      : Exception(message), source_(std::move(source)), target_(std::move(target)), deletion_(deletion) {}
  const std::string& Source() const { return source_; }
  const std::string& Target() const { return target_; }
  bool Deletion() const { return deletion_; }

 private:
  std::string source_;
  std::string target_;
  bool deletion_;
};

class TInstallTransaction {
 public:
  explicit TInstallTransaction(std::string folder) : folder_(std::move(folder)) {}
  // Removes temporary files never placed; puts back anything a Commit that
  // did not finish left changed.
  ~TInstallTransaction();
  TInstallTransaction(const TInstallTransaction&) = delete;
  TInstallTransaction& operator=(const TInstallTransaction&) = delete;

  // Writes Content for the file Name of the folder to a temporary file with
  // Mode and, when given, Time as its access and modification times.
  // Raises Exception with the system's reason when it cannot.
  void Stage(const std::string& name, std::span<const std::uint8_t> content, mode_t mode,
             const std::optional<timespec>& time, const std::string& source);
  // Asks for the file Name of the folder to be removed (nothing when it is
  // missing).
  void Remove(const std::string& name, const std::string& source);

  // Places every staged file, then removes the files asked for. On the
  // first failure everything already changed is put back and EInstallStep
  // is raised.
  void Commit();

 private:
  struct Step {
    std::string name;
    std::string source;
    std::string staged;  // the temporary file, until it is placed
    bool removal = false;
  };
  struct Undo {
    std::string target;
    std::string saved;  // the previous file under its hidden name; empty when there was none
  };

  void Apply(const Step& step);
  std::string SaveAside(const std::string& target);
  void RollBack();

  std::string folder_;
  std::vector<Step> steps_;
  std::vector<Undo> undo_;
  int savedCount_ = 0;
};

}  // namespace patch
