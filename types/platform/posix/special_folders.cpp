// POSIX implementation of the well-known folders after the XDG base-directory and user-directory
// conventions. Only POSIX code belongs in this folder.
#include "types/platform/special_folders.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>

namespace TypesDll::platform {

namespace {

// An environment variable that holds an absolute path; empty otherwise (the XDG conventions
// ignore relative paths).
std::string absoluteFromEnvironment(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] == '/' ? std::string(value) : std::string();
}

// Removes every trailing '/' but keeps a lone "/", because of the size check, so "/home/a//"
// becomes "/home/a" and "/" stays "/".
std::string withoutTrailingSeparators(std::string path) {
  while (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

std::string homeFolder() {
  std::string home = absoluteFromEnvironment("HOME");
  if (!home.empty()) return withoutTrailingSeparators(home);
  // Reached only when HOME is unset or relative; the password database entry for the current user
  // is read into this 16384-byte buffer.
  std::vector<char> buffer(16384);
  passwd entry{};
  passwd* found = nullptr;
  // A missing entry returns 0 but leaves found null, so both checks are needed, and a relative
  // pw_dir is rejected.
  if (::getpwuid_r(::getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 &&
      found != nullptr && found->pw_dir != nullptr && found->pw_dir[0] == '/') {
    return withoutTrailingSeparators(found->pw_dir);
  }
  return {};
}

std::string configFolder() {
  const std::string config = absoluteFromEnvironment("XDG_CONFIG_HOME");
  if (!config.empty()) return withoutTrailingSeparators(config);
  const std::string home = homeFolder();
  return home.empty() ? std::string() : home + "/.config";
}

// The documents folder named in user-dirs.dirs: a line XDG_DOCUMENTS_DIR="$HOME/Documents" or
// with an absolute path; empty when there is none.
std::string documentsFromUserDirs(const std::string& home) {
  const std::string config = configFolder();
  if (config.empty()) return {};
  std::ifstream in(config + "/user-dirs.dirs");
  const std::string key = "XDG_DOCUMENTS_DIR=\"";
  for (std::string line; std::getline(in, line);) {
    // Leading spaces and tabs are skipped, and the key must match up to its opening quote.
    const std::size_t start = line.find_first_not_of(" \t");
    if (start == std::string::npos || line.compare(start, key.size(), key) != 0) continue;
    std::string value;
    for (std::size_t i = start + key.size(); i < line.size() && line[i] != '"'; ++i) {
      // A backslash takes the next character literally, so \" stays in the value; copying stops at
      // the first unescaped quote or at the line's end.
      if (line[i] == '\\' && i + 1 < line.size()) ++i;
      value += line[i];
    }
    // Only "$HOME" followed by '/' or nothing is expanded: "$HOME/Docs" becomes home + "/Docs",
    // while "$HOMEX" stays as is and then fails the absolute check.
    if (value.rfind("$HOME", 0) == 0 && (value.size() == 5 || value[5] == '/')) {
      if (home.empty()) return {};
      value = home + value.substr(5);
    }
    // The first matching line decides; an empty or relative value gives empty without looking at
    // later lines.
    if (value.empty() || value[0] != '/') return {};
    return withoutTrailingSeparators(value);
  }
  return {};
}

}  // namespace

std::filesystem::path commonAppDataFolder() {
  const char* dirs = std::getenv("XDG_DATA_DIRS");
  if (dirs != nullptr) {
    const std::string all(dirs);
    // Only the first colon-separated entry counts: "/opt/share:/usr/share" gives "/opt/share";
    // without a colon the whole string is kept.
    const std::string first = all.substr(0, all.find(':'));
    if (!first.empty() && first[0] == '/') return withoutTrailingSeparators(first);
  }
  return "/usr/local/share";
}

std::filesystem::path userAppDataFolder() {
  const std::string data = absoluteFromEnvironment("XDG_DATA_HOME");
  if (!data.empty()) return withoutTrailingSeparators(data);
  const std::string home = homeFolder();
  return home.empty() ? std::string() : home + "/.local/share";
}

std::filesystem::path documentsFolder() {
  const std::string home = homeFolder();
  const std::string named = documentsFromUserDirs(home);
  if (!named.empty()) return named;
  return home.empty() ? std::string() : home + "/Documents";
}

std::filesystem::path localTempFolder() {
  const std::string temp = absoluteFromEnvironment("TMPDIR");
  const std::string folder = temp.empty() ? std::string("/tmp") : withoutTrailingSeparators(temp);
  // The result always ends with a separator: TMPDIR "/var/tmp//" gives "/var/tmp/", and "/" stays
  // "/".
  return folder == "/" ? folder : folder + "/";
}

}  // namespace TypesDll::platform
