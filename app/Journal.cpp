/*
 * Mirrors preference writes into an append-only file on their way to the real store. A setter
 * forwards its value to target_ at once and also keeps it in pending_, where a second write to the
 * same key replaces the first. commit() advances the frame number, so the first committed frame is
 * 1, and then empties pending_ into one line. target_ starts null and is used unchecked, so
 * setTarget() must come before any read, write or commit.
 */
#include "app/Journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace app {

JournalPrefs::JournalPrefs(const std::filesystem::path& file) {
  fd_ = ::open(file.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd_ < 0) error_ = "cannot open the journal " + file.string() + ": " + std::strerror(errno);
}

JournalPrefs::~JournalPrefs() {
  if (fd_ >= 0) ::close(fd_);
}

void JournalPrefs::setInt(std::string_view key, int32_t value) {
  pending_[std::string(key)] = value;
  target_->setInt(key, value);
}

void JournalPrefs::setString(std::string_view key, std::string_view value) {
  pending_[std::string(key)] = std::string(value);
  target_->setString(key, value);
}

void JournalPrefs::writePending() {
  if (pending_.empty()) return;
  if (fd_ >= 0) {
    nlohmann::ordered_json line = {{"frame", frame_}, {"w", std::move(pending_)}};
    // One write call per line: a kill leaves the line whole or absent.
    const std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    size_t done = 0;
    while (done < text.size()) {
      ssize_t n = ::write(fd_, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<size_t>(n);
    }
  }
  // The std::move above left pending_ unspecified; a fresh object makes it usable again, and
  // without an open file it drops the frame's writes.
  pending_ = nlohmann::ordered_json::object();
}

void JournalPrefs::commit() {
  ++frame_;
  writePending();
  target_->commit();
}

}  // namespace app
