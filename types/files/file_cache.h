#ifndef TYPES_FILES_FILE_CACHE_H
#define TYPES_FILES_FILE_CACHE_H

// The process-wide file cache behind File::cached_load: the contents of files that are read
// repeatedly stay in memory, keyed by path, and are read again only after the file changed.

#include "types/export.h"

namespace TypesDll::Cache {

// One cached file.
class TYPESDLL_API Data {
public:
  Data(long long lastModify, unsigned long long size, unsigned char* data);
  virtual ~Data();
  Data(const Data&) = delete;
  Data& operator=(const Data&) = delete;

  long long lastModify;     // seconds since 1970-01-01 UTC, as File::get_last_modify answers
  unsigned long long size;  // bytes of content
  unsigned char* data;      // owned; null for an empty file

  // Finer facts than whole seconds tell a change apart: a file rewritten within the second it
  // was cached must not be answered from the cache.
  long long modifiedNanoseconds = 0;
  unsigned long long fileSize = 0;
};

}  // namespace TypesDll::Cache

#endif
