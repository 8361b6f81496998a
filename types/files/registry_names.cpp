/*
 * Builds the product's registry paths and executable file name from a version number and fixed
 * name parts. It also keeps two process-wide texts, the registry root and the instance key, in one
 * lazily built static guarded by a single mutex. Getters copy the text out under the lock and
 * convert that copy to wide text afterwards, so a concurrent setter never tears a read.
 * makeSubKeyVersionSpecific reads the root at each call, so it follows the last setRegistryRoot
 * and yields the bare subkey while none has been set.
 */
#include "types/files/registry_names.h"

#include <mutex>

#include "types/core/convert.h"

namespace TypesDll::Registry {

namespace {

constexpr char kCompany[] = "Morvik";
constexpr char kProduct[] = "Tessaro.QV";
constexpr char kExecutable[] = "TessaroQV";
constexpr char kEditionSuffix[] = "_SE";

struct Settings {
  std::mutex mutex;
  std::string registryRoot;
  std::string instanceKey;
};

Settings& settings() {
  static Settings instance;
  return instance;
}

// One locked accessor serves both fields through a pointer to member, and the copy is made while
// the lock is still held.
std::string read(const std::string Settings::*field) {
  Settings& s = settings();
  std::lock_guard lock(s.mutex);
  return s.*field;
}

void write(std::string Settings::*field, const std::string& text) {
  Settings& s = settings();
  std::lock_guard lock(s.mutex);
  s.*field = text;
}

}  // namespace

std::string GET_REGISTRY_HKEY_ROOTNAME(int version) {
  return std::string("Software\\") + kCompany + "\\" + GET_REGISTRY_ROOTNAME(version) + "\\";
}

std::wstring GET_REGISTRY_HKEY_ROOTNAMEW(int version) {
  return Convert::UTF8ToUTF16(GET_REGISTRY_HKEY_ROOTNAME(version));
}

std::string GET_REGISTRY_ROOTNAME(int version) {
  // The version is written in decimal without padding, so 7 and 2025 give name parts of different
  // lengths.
  return kProduct + std::to_string(version) + kEditionSuffix;
}

std::wstring GET_REGISTRY_ROOTNAMEW(int version) {
  return Convert::UTF8ToUTF16(GET_REGISTRY_ROOTNAME(version));
}

std::string GET_EXECUTABLE_NAME(int version) {
  return kExecutable + std::to_string(version) + kEditionSuffix + ".exe";
}

std::wstring GET_EXECUTABLE_NAMEW(int version) {
  return Convert::UTF8ToUTF16(GET_EXECUTABLE_NAME(version));
}

void AppendVisibleSpecialEditionExtensionName(std::string& text) { text += " SE"; }

void setRegistryRoot(const std::string& root) { write(&Settings::registryRoot, root); }
std::string getRegistryRoot() { return read(&Settings::registryRoot); }
std::wstring getRegistryRootW() { return Convert::UTF8ToUTF16(getRegistryRoot()); }

void setInstanceKey(const std::string& key) { write(&Settings::instanceKey, key); }
std::string getInstanceKey() { return read(&Settings::instanceKey); }
std::wstring getInstanceKeyW() { return Convert::UTF8ToUTF16(getInstanceKey()); }

unsigned long getRegSamModifier() { return 256; }

std::string makeSubKeyVersionSpecific(const std::string& subKey) {
  return getRegistryRoot() + subKey;
}

std::wstring makeSubKeyVersionSpecificW(const std::wstring& subKey) {
  return getRegistryRootW() + subKey;
}

}  // namespace TypesDll::Registry
