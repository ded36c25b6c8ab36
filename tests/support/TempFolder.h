// SPDX-License-Identifier: GPL-3.0-or-later
// A fresh folder of a test's own, removed afterwards.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

class TTempFolder {
public:
  // A second folder in the same test takes a name of its own.
  explicit TTempFolder(const std::string& name = "") {
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    Path = std::filesystem::temp_directory_path() /
           ("tidereach-saves-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" + info->name() + name);
    std::filesystem::remove_all(Path);
    std::filesystem::create_directories(Path);
  }
  ~TTempFolder() {
    std::error_code ec;
    std::filesystem::permissions(Path, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
    std::filesystem::remove_all(Path, ec);
  }
  std::string Dir() const { return Path.string() + "/"; }
  std::filesystem::path Path;
};
