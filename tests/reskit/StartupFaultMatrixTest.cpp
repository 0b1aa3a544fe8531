// Start-up against a server at version 6 that changes one configuration file, once per fault of
// the network or the server. For each: start-up goes on within its limits in game time, the
// configuration is read from the copy that is good, and the cache never holds a file outside its
// folder or a file recorded as good whose digest is wrong.
#include <gmock/gmock.h>

#include "engine/kernel/Log.h"
#include "engine/kernel/SceneManager.h"
#include "engine/net/Digest.h"
#include "tests/reskit/StartupFixture.h"

namespace quor::test {
namespace {

// Serves both as the path on the server and as the path below the cache folder; with ".temp" added
// it names the partial download.
constexpr const char* kChanged = "config-117/Tables/GlobalData.txt";
constexpr const char* kIndex = "allver-117.ver.txt";
constexpr const char* kList = "config-117.ver.txt";

// Built once, so the bytes served and the bytes compared are the same. The size, 122880 bytes,
// matters to the table below: a cut after 40000 bytes falls inside the file and a leftover of
// 133120 bytes reaches past its end.
const std::string& NewGlobal() {
  static const std::string bytes = MakeBytes(120 * 1024, 42);
  return bytes;
}

// One row of the matrix. A row with both flags false keeps its fault beyond a restart, as with a
// stopped server or a full disk, so no second start is tried for it.
struct Fault {
  const char* name;
  // Sets up the server (and the cache) before the start-up.
  std::function<void(ContentServer&, const std::filesystem::path& cache)> arrange;
  bool arrives;       // the changed file is downloaded in this start-up and read
  bool secondStart;   // a second start-up, with the server healthy, brings it
  const char* toast;  // a toast the player sees, or ""
};

// Found by googletest through the argument's type; without it a failing case would be printed as
// the raw bytes of the struct.
void PrintTo(const Fault& fault, std::ostream* os) {
  *os << fault.name;
}

// The start-up limits run in game time. A frame is 0.1 s of it and waits at most about 30 ms for
// the network, so five game seconds can pass in some 1.5 s, well before 4500 ms are over.
ContentRule Held() {
  return {.holdBeforeHeaders = true, .holdFor = std::chrono::milliseconds(4500)};
}

// Rows follow the order of the fields: name, arrange, arrives, secondStart, toast. The name
// becomes the suffix of the test's name, so it must be unique and made of letters, digits or
// underscores.
const Fault kFaults[] = {
    {"NoFault", [](ContentServer&, const std::filesystem::path&) {}, true, false, ""},
    {"ServerDown", [](ContentServer& s, const std::filesystem::path&) { s.Stop(); }, false, false, ""},
    {"IndexNotFound",
     [](ContentServer& s, const std::filesystem::path&) { s.SetRule(kIndex, {.status = 404}); }, false, true,
     ""},
    {"IndexServerError",
     [](ContentServer& s, const std::filesystem::path&) { s.SetRule(kIndex, {.status = 500}); }, false, true,
     ""},
    {"IndexHeadersPastThreeSeconds",
     [](ContentServer& s, const std::filesystem::path&) { s.SetRule(kIndex, Held()); }, false, true, ""},
    {"ListPastFiveSeconds", [](ContentServer& s, const std::filesystem::path&) { s.SetRule(kList, Held()); },
     false, true, ""},
    {"ListNotFound",
     [](ContentServer& s, const std::filesystem::path&) { s.SetRule(kList, {.status = 404}); }, false, true,
     ""},
    {"CaptivePortal",
     [](ContentServer& s, const std::filesystem::path&) {
       // All three steps get the portal's page, so neither a list nor the file can be taken from
       // it by mistake.
       for (const char* path : {kIndex, kList, kChanged}) s.SetRule(path, ContentRule::CaptivePortal());
     },
     false, true, ""},
    {"FileNotFound",
     [](ContentServer& s, const std::filesystem::path&) { s.SetRule(kChanged, {.status = 404}); }, false,
     true, ""},
    {"FileServerError",
     [](ContentServer& s, const std::filesystem::path&) { s.SetRule(kChanged, {.status = 500}); }, false,
     true, ""},
    {"WrongDigest",
     [](ContentServer& s, const std::filesystem::path&) { s.SetRule(kChanged, {.corrupt = true}); }, false,
     true, ""},
    {"FilePastFiveSeconds",
     [](ContentServer& s, const std::filesystem::path&) { s.SetRule(kChanged, Held()); }, false, true, ""},
    {"CutThenResumed",
     [](ContentServer& s, const std::filesystem::path&) {
       // The rule stays for the whole first start, so the file is not complete by its end. Restart
       // clears the rule and the second start brings the rest.
       s.SetRule(kChanged, {.closeAfterBytes = std::size_t{40000}});
     },
     false, true, ""},
    {"RangeIgnored",
     [](ContentServer& s, const std::filesystem::path& cache) {
       // A leftover of 5000 unrelated bytes. The server answers with the whole file, so the
       // download has to drop the leftover; adding to it would give a wrong digest.
       WriteFile(cache / (std::string(kChanged) + ".temp"), MakeBytes(5000, 7));
       s.SetRule(kChanged, {.ignoreRange = true});
     },
     true, false, ""},
    {"RangePastTheEnd",
     [](ContentServer&, const std::filesystem::path& cache) {
       // The leftover is 133120 bytes and the file 122880, so there is no rest to ask for. This
       // start keeps the old text and the next one fetches the file afresh.
       WriteFile(cache / (std::string(kChanged) + ".temp"), MakeBytes(130 * 1024, 8));
     },
     false, true, ""},
    {"DiskFull",
     [](ContentServer&, const std::filesystem::path& cache) {
       // The symlink below needs its parent folder, which a fresh cache does not have yet.
       std::filesystem::create_directories(cache / "config-117/Tables");
       // Each write to /dev/full fails with "no space left on device", so the partial file behaves
       // as on a full disk.
       std::filesystem::create_symlink("/dev/full", cache / (std::string(kChanged) + ".temp"));
     },
     false, false, "The phone is full of storage space"},
    {"UnsafeNameInTheList", [](ContentServer&, const std::filesystem::path&) {}, true, false, ""},
};

class StartupFaultMatrixTest : public StartupTest, public ::testing::WithParamInterface<Fault> {
 protected:
  void SetUp() override {
    StartupTest::SetUp();
    ShipVersion5();
    ServeVersion6(NewGlobal());
    if (std::string(GetParam().name) == "UnsafeNameInTheList") {
      // The added entry for escape.txt has the right digest and size for the "x" served below, so
      // its name is the only ground for refusing it. "Tables/.." tests a name that ends in a
      // parent step.
      const std::string list = ReadFile(Served(kList));
      WriteFile(Served(kList),
                list + "../../escape.txt|" + eng::Base64Encode(eng::Sha1("x")) + "|1\n" + "Tables/..|h|1\n");
      WriteFile(Served("escape.txt"), "x");
    }
  }

  // What every fault must leave: start-up within its limits, and a cache that only holds good files.
  void ExpectStartUpWentOn(const Run& run) {
    EXPECT_TRUE(run.configLoaded);
    EXPECT_EQ(run.finishes, 1);
    // Measured in game time, which is added up frame by frame; the small margin takes up rounding.
    EXPECT_LE(FinishedAfter(run), VersionMgr::kCheckSeconds + 1e-6);
  }
  void ExpectCacheHoldsOnlyGoodFiles() {
    for (const auto& file : std::filesystem::recursive_directory_iterator(persistentPath())) {
      // Links are looked at as well, because the one to /dev/full is not a regular file and would
      // otherwise be passed over.
      if (!file.is_regular_file() && !file.is_symlink()) continue;
      const std::string relative = file.path().lexically_relative(persistentPath()).generic_string();
      EXPECT_TRUE(relative.starts_with("vercache/")) << "a file outside the cache: " << relative;
    }
    // Joined to the cache folder, "../../escape.txt" lands beside the persistent folder, where the
    // walk above does not look. Joined to the group's folder it would land inside the persistent
    // folder, and the walk would report it.
    EXPECT_FALSE(std::filesystem::exists(persistentPath().parent_path() / "escape.txt"));
    for (const char* group : {"config-117", "resources"}) {
      for (const auto& [name, entry] : kit()->GetVerInfo(group)->listfiles) {
        // Only this state claims that a good copy is in the cache; for other entries the file may
        // be absent.
        if (entry->state != Vantrel::ResState_UseDownloaded) continue;
        const std::filesystem::path copy = Cached(std::string(group) + "/" + name);
        ASSERT_TRUE(std::filesystem::exists(copy)) << name;
        EXPECT_EQ(eng::Base64Encode(eng::Sha1(ReadFile(copy))), entry->hash) << name << " recorded as good";
      }
    }
  }
  // Acts as a new process on the same device: engine, scenes and kit are dropped while the files
  // on disk stay. The toast sink is set after the kit is destroyed, since it belongs to the new
  // instance.
  void Restart() {
    eng::Engine::Reset();
    eng::SceneManager::Reset();
    Vantrel::ResmgrNative::DestroyInstanceForTest();
    kit()->sinks.toast = sinks_;
    server_.ClearRules();
  }
};

TEST_P(StartupFaultMatrixTest, StartUpGoesOnAndTheCacheHoldsOnlyGoodFiles) {
  const Fault& fault = GetParam();
  // Runs after SetUp has served version 6 and before the first frame of the check, so the fault is
  // there from the first request.
  fault.arrange(server_, persistentPath() / "vercache");
  eng::LogCapture quiet;
  Run run;
  Start(run);
  ASSERT_TRUE(RunUntilConfig(run));
  ExpectStartUpWentOn(run);
  // Read before held answers are released, so this is the text the game really started with.
  EXPECT_EQ(ConfigText("Tables/GlobalData.txt"), fault.arrives ? NewGlobal() : "old global");
  EXPECT_EQ(std::filesystem::exists(Cached(kChanged)), fault.arrives);
  if (*fault.toast)
    EXPECT_THAT(sinks_->toasts, ::testing::Contains(fault.toast));
  else
    EXPECT_THAT(sinks_->toasts, ::testing::IsEmpty());
  // Late answers may still land: let them, then look at what the cache holds.
  server_.ReleaseAll();
  FramesUntil([] { return kit()->taskFinished; }, 200);
  ExpectCacheHoldsOnlyGoodFiles();
  if (!fault.secondStart) return;

  Restart();
  Run second;
  Start(second);
  ASSERT_TRUE(RunUntilConfig(second));
  ExpectStartUpWentOn(second);
  EXPECT_EQ(ConfigText("Tables/GlobalData.txt"), NewGlobal()) << "fetched again at the next start";
  ExpectCacheHoldsOnlyGoodFiles();
}

INSTANTIATE_TEST_SUITE_P(Faults, StartupFaultMatrixTest, ::testing::ValuesIn(kFaults),
                         [](const ::testing::TestParamInfo<Fault>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace quor::test
