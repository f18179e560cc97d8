/*
 * Loads the model library on first use and shares it; a failed load is kept too, so later calls
 * throw again.
 */
#include "tests/support/BusyRun.h"

#include <stdexcept>
#include <string>

namespace support {

const engine::ModelLibrary& gameModels() {
  static const engine::ModelLibraryResult loaded = engine::loadModelLibrary(std::string(CHESTFALL_SOURCE_DATA_DIR));
  if (!loaded.ok()) throw std::runtime_error(loaded.errors.front());
  return loaded.library;
}

}  // namespace support
