/*
 * Derives the start mode from the switches, keeps the class registration up to date and decides
 * whether the program ends with its last object. Classes have to be added before Initialize, which
 * compares or writes the whole list. Object and lock counts go to com::ComServer, which calls back
 * into LastReleased; that static function finds its server through gInstance.
 */
#include "app/lib/start/comserver.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>

#include "base/cmdline.h"
#include "platform/com/classregistry.h"
#include "platform/com/comobject.h"
#include "platform/registry.h"

namespace {

TComServer* gInstance = nullptr;

}  // namespace

TStartMode StartModeOf(const std::vector<std::string>& arguments) {
  if (FindCmdLineSwitch(arguments, "AUTOMATION") || FindCmdLineSwitch(arguments, "EMBEDDING"))
    return TStartMode::smAutomation;
  if (FindCmdLineSwitch(arguments, "REGSERVER")) return TStartMode::smRegServer;
  if (FindCmdLineSwitch(arguments, "UNREGSERVER")) return TStartMode::smUnregServer;
  return TStartMode::smStandalone;
}

TComServer::TComServer(const std::vector<std::string>& arguments, std::string serverFileName, bool isInprocServer)
    : serverFileName_(std::move(serverFileName)), isInprocServer_(isInprocServer), startMode_(StartModeOf(arguments)) {
  // The server built last becomes the instance; the destructor clears the pointer only if it still
  // names the server being destroyed.
  gInstance = this;
  // A library never ends its host program.
  if (!isInprocServer_) com::ComServer::SetLastReleaseHandler(&TComServer::LastReleased);
}

TComServer::~TComServer() {
  if (!isInprocServer_) com::ComServer::SetLastReleaseHandler(nullptr);
  if (gInstance == this) gInstance = nullptr;
}

TComServer* TComServer::Instance() { return gInstance; }

std::string TComServer::GetServerName() const {
  if (!ServerName.empty()) return ServerName;
  // "/opt/fiscora/libRet2003.so" gives "libRet2003".
  return std::filesystem::path(serverFileName_).stem().string();
}

std::string TComServer::GetServerKey() const { return isInprocServer_ ? com::kInprocServerKey : com::kLocalServerKey; }

com::ServerClass TComServer::RegistryEntry(const TServerClass& serverClass) const {
  return {serverClass.classId, GetServerName() + "." + serverClass.className, serverClass.description};
}

// A start that finds its classes registered as they would be written leaves
// the hive as it is: every write is a synced replacement of the whole file.
bool TComServer::AlreadyRegistered() const {
  // With no classes all_of is true, so an ordinary start then counts as registered and writes
  // nothing.
  return std::all_of(classes_.begin(), classes_.end(), [this](const TServerClass& serverClass) {
    return com::ServerRegistered(RegistryEntry(serverClass), GetServerKey(), serverFileName_);
  });
}

bool TComServer::UpdateRegistry(bool doRegister) {
  if (!com::ClassesRootWritable()) return false;
  // Every class in one replace of the hive's file.
  platform::RegistryStore::Batch batch(platform::Hive::ClassesRoot);
  bool done = true;
  for (const TServerClass& serverClass : classes_) {
    const com::ServerClass entry = RegistryEntry(serverClass);
    // The call stands before "&& done" so that the remaining classes are still attempted after one
    // has failed.
    done = (doRegister ? com::RegisterServer(entry, GetServerKey(), serverFileName_) : com::UnregisterServer(entry)) &&
           done;
  }
  // Commit comes first for the same reason: it runs even when a class failed, and the failure
  // still shows in the result.
  done = batch.Commit() && done;
  // After a failure the flag keeps its earlier value.
  if (done) registered_ = doRegister;
  return done;
}

std::optional<int> TComServer::Initialize() {
  // RegServer and UnregServer skip the comparison and go straight to the update, whatever the hive
  // holds.
  const bool ordinaryStart = startMode_ == TStartMode::smStandalone || startMode_ == TStartMode::smAutomation;
  if (ordinaryStart && AlreadyRegistered()) {
    registered_ = true;
    return std::nullopt;
  }
  const bool updated = UpdateRegistry(startMode_ != TStartMode::smUnregServer);
  if (startMode_ == TStartMode::smRegServer || startMode_ == TStartMode::smUnregServer) return updated ? 0 : 1;
  return std::nullopt;
}

long TComServer::CountObject(bool created) {
  if (created) com::ComServer::ObjectCreated();
  else com::ComServer::ObjectDestroyed();
  return com::ComServer::ObjectCount();
}

long TComServer::CountFactory(bool created) {
  com::ComServer::Lock(created);
  return com::ComServer::LockCount();
}

bool TComServer::NeedsClosingQuestion() const {
  return !isInprocServer_ && com::ComServer::ObjectCount() > 0 && UIInteractive;
}

void TComServer::LastReleased() {
  TComServer* server = gInstance;
  // The handler may have been set by a program server while a library server, built later, is the
  // instance.
  if (!server || server->isInprocServer_) return;  // a library never ends its host
  // The proposal is true only for an automation start; OnLastRelease gets it by reference and can
  // turn it either way.
  bool shutdown = server->startMode_ == TStartMode::smAutomation;
  if (server->OnLastRelease) {
    try {
      server->OnLastRelease(shutdown);
    } catch (const std::exception& error) {
      // Called as the last object goes, where nothing may be thrown: the
      // failure is written out and the server ends as after no answer.
      std::fprintf(stderr, "Last release: %s\n", error.what());
      shutdown = true;
    }
  }
  if (shutdown && server->OnQuit) server->OnQuit();
}
