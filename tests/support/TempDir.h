#pragma once
// A fresh folder under the build tree's test output, removed with its contents at the end.
#include <filesystem>
#include <string>

namespace testing_support {

class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "tmp");
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// The folder where tests may leave files for a person to look at (screenshots).
std::filesystem::path outputDir();

}  // namespace testing_support
