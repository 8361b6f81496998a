/*
 * Holds one process-wide record of the product values and host callbacks that initialize fills and
 * the getters read back, plus a developer-program flag kept apart in an atomic. The record lives
 * in a function-local static, so it exists on first use no matter which module calls first. Writes
 * to the record are not synchronized, so initialize must finish before other threads read;
 * getLanguage hands out a reference whose contents a later initialize overwrites.
 */
#include "types/core/context.h"

#include <atomic>

namespace TypesDll {

bool _SE_EDITION = true;

namespace {

struct Context {
  Product product{};
  int version = 0;
  int country = 0;
  int build = 0;
  std::string language;
  DownloadStreamFunction downloadStream;
  DownloadFileFunction downloadFile;
  ExtractZipFileFunction extractZipFile;
  CallInternalBrowserFunction callInternalBrowser;
};

Context& context() {
  // Constructed on the first call; C++ makes that construction thread-safe.
  static Context instance;
  return instance;
}

// Atomic, so it may be set and read from any thread, independent of initialize.
std::atomic<bool> developerProgram{false};

}  // namespace

void initialize(Functions functions) {
  Context& stored = context();
  stored.product = functions.product;
  stored.version = functions.version;
  stored.country = functions.country;
  stored.build = functions.build;
  stored.language = functions.language;
  // The callbacks are moved out of the by-value parameter rather than copied.
  stored.downloadStream = std::move(functions.downloadStream);
  stored.downloadFile = std::move(functions.downloadFile);
  stored.extractZipFile = std::move(functions.extractZipFile);
  stored.callInternalBrowser = std::move(functions.callInternalBrowser);
}

Product getProduct() { return context().product; }
int getVersion() { return context().version; }
int getCountry() { return context().country; }
int getBuild() { return context().build; }
const std::string& getLanguage() { return context().language; }

DownloadStreamFunction getDownloadStreamFunction() { return context().downloadStream; }
DownloadFileFunction getDownloadFileFunction() { return context().downloadFile; }
ExtractZipFileFunction getExtractZipFileFunction() { return context().extractZipFile; }
CallInternalBrowserFunction getCallInternalBrowserFunction() {
  return context().callInternalBrowser;
}

// The third argument is ignored: (1, 2025, 7) is true, (1, 2024, 0) is false.
bool CheckVersion(int a, int b, int /*c*/) { return a == 1 && b == 2025; }

bool isDeveloperProgram() { return developerProgram.load(); }
// The previous value that exchange returns is discarded, so this acts as a plain store.
void setDeveloperProgram(bool on) { developerProgram.exchange(on); }

}  // namespace TypesDll
