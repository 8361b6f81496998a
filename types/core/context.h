#ifndef TYPES_CORE_CONTEXT_H
#define TYPES_CORE_CONTEXT_H

// The product context and host callbacks that the host hands to the library once at start-up, and
// the getters through which the library and the host's other modules read them back.

#include <functional>
#include <string>

#include "types/export.h"

namespace TypesDll {

// Defined by the host; the library stores the value and gives it back unchanged.
enum Product : int {};

using DownloadStreamFunction = std::function<bool(const std::string&, std::string&)>;
using DownloadFileFunction = std::function<bool(const std::string&, const std::string&)>;
using ExtractZipFileFunction = std::function<bool(const std::string&, const std::string&)>;
using CallInternalBrowserFunction =
    std::function<bool(const std::string&, std::string&, int, int, bool, int)>;

class Functions {
public:
  Functions(Product product, int version, int country, int build, const std::string& language,
            DownloadStreamFunction downloadStream, DownloadFileFunction downloadFile,
            ExtractZipFileFunction extractZipFile, CallInternalBrowserFunction callInternalBrowser)
      : product(product), version(version), country(country), build(build), language(language),
        downloadStream(std::move(downloadStream)), downloadFile(std::move(downloadFile)),
        extractZipFile(std::move(extractZipFile)),
        callInternalBrowser(std::move(callInternalBrowser)) {}

  Product product;
  int version;
  int country;
  int build;
  std::string language;
  DownloadStreamFunction downloadStream;
  DownloadFileFunction downloadFile;
  ExtractZipFileFunction extractZipFile;
  CallInternalBrowserFunction callInternalBrowser;
};

// Marks this build as the reduced edition; the host reads it, the library never does.
TYPESDLL_API extern bool _SE_EDITION;

// Stores every field of the record; a second call replaces everything. Call once, on the host's
// main thread, before other threads use the library.
TYPESDLL_API void initialize(Functions functions);

// The stored values: 0 and empty before initialize.
TYPESDLL_API Product getProduct();
TYPESDLL_API int getVersion();
TYPESDLL_API int getCountry();
TYPESDLL_API int getBuild();
TYPESDLL_API const std::string& getLanguage();

// Copies of the stored callbacks; empty when the host supplied none, so test before calling.
TYPESDLL_API DownloadStreamFunction getDownloadStreamFunction();
TYPESDLL_API DownloadFileFunction getDownloadFileFunction();
TYPESDLL_API ExtractZipFileFunction getExtractZipFileFunction();
TYPESDLL_API CallInternalBrowserFunction getCallInternalBrowserFunction();

// True exactly for the release the host must be built against: a == 1 and b == 2025.
TYPESDLL_API bool CheckVersion(int a, int b, int c);

TYPESDLL_API bool isDeveloperProgram();
TYPESDLL_API void setDeveloperProgram(bool on);

}  // namespace TypesDll

#endif
