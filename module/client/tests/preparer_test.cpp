// The preparer and partner of a return: the host's defaults for a new
// return and last year's for a return brought forward, as the module's
// general options allow.
#include <gtest/gtest.h>

#include "framework/filer.h"
#include "framework/stream.h"
#include "module/client/clientoptions.h"
#include "module/client/testing/clientfixture.h"
#include "module/client/testing/hostoptions.h"
#include "platform/cp1252.h"

using namespace clienttest;

namespace {

// The interface holds UTF-16 text, so it is turned into code page 1252 here and can be compared
// with the plain literals of the tests.
std::string Preparer(TKBClient& client) { return platform::cp1252::FromUtf16(client.Interface().Get_Preparer()); }
std::string Partner(TKBClient& client) { return platform::cp1252::FromUtf16(client.Interface().Get_Partner()); }

class PreparerTest : public ::testing::Test {
 protected:
  // A client made as a new return under a host with (or without) options.
  std::unique_ptr<TestClient> NewClient(bool hostHasOptions) {
    // The services are shared by the whole fixture, so this choice also holds for clients made
    // earlier in the same test.
    services.options = hostHasOptions ? &options : nullptr;
    // The client gets a bare pointer to its information. Holding each one by unique_ptr keeps its
    // address the same when the vector grows.
    informations.push_back(std::make_unique<TClientInformation>(nullptr));
    auto client = std::make_unique<TestClient>(defs, informations.back().get(), nullptr);
    // A client has no host until this call, so the host's names can reach the return only from
    // here on.
    client->SetHost({nullptr, &services, nullptr});
    client->Initialize();
    return client;
  }

  FakeDefinitions defs;
  HostOptions options;
  HostOptionsServices services;
  std::vector<std::unique_ptr<TClientInformation>> informations;  // one per client made
};

TEST_F(PreparerTest, ANewReturnTakesTheHostsPreparerAndPartnerWhereTheOptionsAreChecked) {
  struct Case {
    bool hostHasOptions, defaultPreparer, defaultPartner;
    const char* preparer;
    const char* partner;
  };
  const Case cases[] = {
      {true, true, true, "A. Preparer", "P. Partner"},
      {true, true, false, "A. Preparer", ""},
      {true, false, true, "", "P. Partner"},
      {true, false, false, "", ""},
      {false, true, true, "", ""},  // a host without options gives nobody
  };
  for (const Case& c : cases) {
    // Set before the client is made, because the defaults are taken while NewClient runs.
    defs.generalOptions = {{kOptionDefaultPreparer, c.defaultPreparer}, {kOptionDefaultPartner, c.defaultPartner}};
    std::unique_ptr<TestClient> client = NewClient(c.hostHasOptions);
    // The flags print in the order preparer, partner, host, unlike the order of Case: the row
    // {true, true, false} is reported as true, false, true.
    EXPECT_EQ(Preparer(*client), c.preparer) << c.defaultPreparer << c.defaultPartner << c.hostHasOptions;
    EXPECT_EQ(Partner(*client), c.partner) << c.defaultPreparer << c.defaultPartner << c.hostHasOptions;
  }
}

TEST_F(PreparerTest, AReturnReadFromItsFileKeepsItsOwnPreparer) {
  defs.generalOptions = {{kOptionDefaultPreparer, true}, {kOptionDefaultPartner, true}};
  std::unique_ptr<TestClient> saved = NewClient(true);
  TKBFiler writer(std::make_unique<TMemoryStream>());
  saved->SaveClient(writer, 0);
  const std::vector<std::uint8_t> section = static_cast<TMemoryStream*>(writer.Stream())->Bytes();

  // Both defaults are checked and the host has names, so the reader already holds "A. Preparer".
  // Other names are set before loading to show that reading does not put the defaults back.
  std::unique_ptr<TestClient> reader = NewClient(true);
  reader->Interface().Set_Preparer(u"Kept");
  reader->Interface().Set_Partner(u"Also kept");
  TKBFiler filer(std::make_unique<TMemoryStream>(section));
  reader->LoadClient(filer, 0, kNewestListVersion);
  EXPECT_EQ(Preparer(*reader), "Kept");
  EXPECT_EQ(Partner(*reader), "Also kept");
}

TEST_F(PreparerTest, BroughtForwardTheReturnKeepsLastYearsPreparerAndPartnerWhereTheOptionsAreChecked) {
  struct Case {
    bool carryPreparer, carryPartner;
    const char* preparer;
    const char* partner;
  };
  const Case cases[] = {
      {true, true, "Last preparer", "Last partner"},
      {true, false, "Last preparer", "New partner"},
      {false, true, "New preparer", "Last partner"},
      {false, false, "New preparer", "New partner"},
  };
  // One prior return serves all four cases. Its host has no options, so its names are just the two
  // set here.
  std::unique_ptr<TestClient> prior = NewClient(false);
  prior->Interface().Set_Preparer(u"Last preparer");
  prior->Interface().Set_Partner(u"Last partner");
  for (const Case& c : cases) {
    defs.generalOptions = {{kOptionCarryforwardPreparer, c.carryPreparer},
                           {kOptionCarryforwardPartner, c.carryPartner}};
    std::unique_ptr<TestClient> client = NewClient(false);
    // Names are set before carrying forward so that an unchecked option leaves a visible value:
    // with {true, false} the preparer becomes "Last preparer" and the partner stays "New partner".
    client->Interface().Set_Preparer(u"New preparer");
    client->Interface().Set_Partner(u"New partner");
    client->CarryForwardFromClient(prior.get());
    EXPECT_EQ(Preparer(*client), c.preparer) << c.carryPreparer << c.carryPartner;
    EXPECT_EQ(Partner(*client), c.partner) << c.carryPreparer << c.carryPartner;
  }
}

}  // namespace
