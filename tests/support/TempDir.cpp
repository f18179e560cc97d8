/*
 * Gives a test its own scratch folder. outputDir creates the shared parent when needed, the
 * constructor has a uniquely named child made in it, and the destructor deletes that child,
 * collecting errors in `ec` because a destructor must not throw.
 */
#include "support/TempDir.h"

#include <stdlib.h>

#include <system_error>

namespace testing_support {

std::filesystem::path outputDir() {
  std::filesystem::path dir = CHESTFALL_TEST_OUTPUT_DIR;
  std::filesystem::create_directories(dir);
  return dir;
}

TempDir::TempDir(const std::string& prefix) {
  std::string pattern = (outputDir() / (prefix + "-XXXXXX")).string();
  // mkdtemp overwrites the six X in place, so `pattern` then holds the real path.
  if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // Tests may leave read-only folders behind; make them writable before removing.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ec);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
    std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ec);
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all, std::filesystem::perm_options::add, ec);
  std::filesystem::remove_all(path_, ec);
}

}  // namespace testing_support
