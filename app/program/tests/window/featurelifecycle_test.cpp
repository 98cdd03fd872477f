// The features the window keeps start once the window, every feature and
// the return named at start are in place, and hear the window close; a
// command run by a name nobody added is refused with a message.
#include <gtest/gtest.h>

#include <QMessageBox>
#include <memory>
#include <numeric>
#include <set>
#include <string>
#include <vector>

#include "app/host/openreturn.h"
#include "app/host/printing.h"
#include "app/program/tests/window/windowfixture.h"
#include "app/shell/features/featureorder.h"
#include "app/shell/features/qt/featureregistry.h"

namespace {

using shellwindowtest::ReturnWindow;

// Records, by its name, what it hears and what the window held then.
class WatchingFeature : public IFeature {
 public:
  WatchingFeature(std::string name, IFeatureHost& host, std::vector<std::string>& heard)
      : name_(std::move(name)), host_(host), heard_(heard) {}
  void Started() override {
    // The print feature registers after the first watcher: its printing is offered.
    const bool lastFeatureIn = host_.Service<IPrinting>() != nullptr;
    const bool returnOpen = host_.Return().OpenFile() != nullptr;
    heard_.push_back(name_ + " started" + (lastFeatureIn ? " with every feature" : "") +
                     (returnOpen ? " and the return" : ""));
  }
  void Closing() override { heard_.push_back(name_ + " closing"); }

 private:
  std::string name_;
  IFeatureHost& host_;
  std::vector<std::string>& heard_;
};

class FeatureLifeCycle : public ReturnWindow {
 protected:
  // The program's features between two watchers.
  void WatchFeatures() {
    std::vector<TFeatureRegistration> features = {[this](IFeatureHost& host) { Watch("first", host); }};
    for (const TFeatureRegistration& feature : ProgramFeatures()) features.push_back(feature);
    features.push_back([this](IFeatureHost& host) { Watch("last", host); });
    features_ = features;
  }
  void Watch(const std::string& name, IFeatureHost& host) {
    heard_.push_back(name + " registered");
    host.Keep(std::make_unique<WatchingFeature>(name, host, heard_));
  }
  std::vector<std::string> heard_;
};

TEST_F(FeatureLifeCycle, FeaturesStartAfterTheWindowsStartAndHearItClose) {
  const std::string path = SaveNewReturn("Started.S03").string();
  heard_.clear();
  WatchFeatures();
  TFrmFiscora2003Main& window = Start({path});
  EXPECT_EQ(heard_, (std::vector<std::string>{"first registered", "last registered",
                                              "first started with every feature and the return",
                                              "last started with every feature and the return"}));
  EXPECT_TRUE(window.File());

  Close();
  EXPECT_EQ(heard_, (std::vector<std::string>{
                        "first registered", "last registered", "first started with every feature and the return",
                        "last started with every feature and the return", "first closing", "last closing"}));
}

TEST_F(FeatureLifeCycle, ACommandNobodyAddedIsRefusedWithAMessage) {
  TFrmFiscora2003Main& window = Start({});
  EXPECT_FALSE(window.Features().Run("ANobody"));
  QStringList shown;
  for (QMessageBox* box : window.findChildren<QMessageBox*>()) shown << box->text();
  EXPECT_EQ(shown, QStringList{QStringLiteral("No command is named ANobody")});
}

// The program lists its features in their start order, and each feature it
// needs is one of them.
TEST(ProgramFeatures, AreListedInTheirStartOrderWithEveryNeedAmongThem) {
  std::vector<TFeatureNeeds> needs;
  std::set<std::string> names;
  for (const TFeatureRegistration& feature : ProgramFeatures()) {
    needs.push_back(feature.Feature);
    names.insert(feature.Feature.Name);
  }
  std::vector<std::size_t> listed(needs.size());
  std::iota(listed.begin(), listed.end(), 0);
  EXPECT_EQ(StartOrder(needs), listed);
  for (const TFeatureNeeds& feature : needs)
    for (const std::string& need : feature.Needs) EXPECT_TRUE(names.count(need)) << feature.Name << " needs " << need;
}

}  // namespace
