// SPDX-License-Identifier: GPL-3.0-or-later
// Linked into every test program, for a run by hand: CTest starts every case
// through scratch-home, and a program started otherwise makes the same
// scratch folders itself, so that it neither reads the player's own films and
// settings nor leaves files among them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

class TScratchHome : public testing::Environment {
public:
  void SetUp() override {
    // Started through scratch-home, or a child of a program that made them.
    if (std::getenv("TIDEREACH_SCRATCH_HOME") != nullptr) return;
    std::string name = (std::filesystem::temp_directory_path() / "tidereach-home.XXXXXX").string();
    ASSERT_NE(mkdtemp(name.data()), nullptr) << "no scratch folder in " << name;
    Scratch = name;
    const std::pair<const char*, const char*> folders[] = {
        {"HOME", "home"},
        {"XDG_CONFIG_HOME", "config"},
        {"XDG_DATA_HOME", "data"},
        {"XDG_STATE_HOME", "state"},
        {"XDG_CACHE_HOME", "cache"},
        {"XDG_RUNTIME_DIR", "runtime"},
    };
    for (const auto& [variable, folder] : folders) {
      const std::string path = name + "/" + folder;
      ASSERT_EQ(mkdir(path.c_str(), 0700), 0) << path;
      setenv(variable, path.c_str(), 1);
    }
    setenv("TIDEREACH_SCRATCH_HOME", name.c_str(), 1);
  }
  void TearDown() override {
    if (Scratch.empty()) return;
    std::error_code ec;
    std::filesystem::remove_all(Scratch, ec);
  }

private:
  std::string Scratch;
};

const auto* const ScratchHome = testing::AddGlobalTestEnvironment(new TScratchHome);

}  // namespace
