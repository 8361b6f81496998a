#include "types/files/file_cache.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "types/files/detail/path_reading.h"
#include "types/files/path.h"
#include "types/platform/file_system.h"

namespace TypesDll {

Cache::Data::Data(long long lastModify, unsigned long long size, unsigned char* data)
    : lastModify(lastModify), size(size), data(data) {}

Cache::Data::~Data() { std::free(data); }

namespace {

struct FileCache {
  std::mutex lock;
  std::map<std::wstring, std::unique_ptr<Cache::Data>> entries;
};

FileCache& fileCache() {
  static FileCache* cache = new FileCache();  // never destroyed: pointers handed out stay valid
  return *cache;
}

bool unchanged(const Cache::Data& entry, const platform::FileFacts& facts) {
  return entry.lastModify == facts.modifiedSeconds &&
         entry.modifiedNanoseconds == facts.modifiedNanoseconds && entry.fileSize == facts.size;
}

}  // namespace

const unsigned char* File::cached_load(const std::wstring& path, unsigned long long& size) {
  try {
    // Names that differ in case are one file only where the file system says so.
    const std::wstring key = platform::fileNamesIgnoreCase() ? to_lower(path) : path;
    const std::filesystem::path native = files_detail::nativeOf(path);
    FileCache& cache = fileCache();
    std::lock_guard guard(cache.lock);

    platform::FileFacts facts;
    const bool known = platform::fileFacts(native, facts);
    auto found = cache.entries.find(key);
    if (found != cache.entries.end()) {
      if (known && unchanged(*found->second, facts)) {
        size = found->second->size;
        return found->second->data;
      }
      cache.entries.erase(found);
    }
    if (!known) return nullptr;

    unsigned char* data = nullptr;
    unsigned long long loaded = 0;
    if (!load_file(path, data, loaded)) {
      std::free(data);
      return nullptr;
    }
    if (loaded == 0) {
      std::free(data);
      data = nullptr;
    }
    auto entry = std::make_unique<Cache::Data>(facts.modifiedSeconds, loaded, data);
    entry->modifiedNanoseconds = facts.modifiedNanoseconds;
    entry->fileSize = facts.size;
    const unsigned char* result = entry->data;
    cache.entries[key] = std::move(entry);
    size = loaded;
    return result;
  } catch (...) {
    return nullptr;
  }
}

std::string File::cached_load(const std::wstring& path) {
  unsigned long long size = 0;
  const unsigned char* data = cached_load(path, size);
  if (data == nullptr) return {};
  return std::string(reinterpret_cast<const char*>(data), static_cast<std::size_t>(size));
}

}  // namespace TypesDll
