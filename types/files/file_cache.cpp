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

// Finds the file's entry, loading it when it is missing or the file changed, and hands it to
// `use` while the cache lock is still held: once the lock is released, another thread's reload
// of a changed file may free the entry. Null when the file cannot be read.
template <class Use>
void withEntry(const std::wstring& path, Use use) {
  // Names that differ in case are one file only where the file system says so.
  const std::wstring key = platform::fileNamesIgnoreCase() ? File::to_lower(path) : path;
  const std::filesystem::path native = files_detail::nativeOf(path);
  FileCache& cache = fileCache();
  std::lock_guard guard(cache.lock);

  platform::FileFacts facts;
  const bool known = platform::fileFacts(native, facts);
  auto found = cache.entries.find(key);
  if (found != cache.entries.end()) {
    if (known && unchanged(*found->second, facts)) return use(found->second.get());
    cache.entries.erase(found);
  }
  if (!known) return use(nullptr);

  unsigned char* data = nullptr;
  unsigned long long loaded = 0;
  if (!File::load_file(path, data, loaded)) {
    std::free(data);
    return use(nullptr);
  }
  if (loaded == 0) {
    std::free(data);
    data = nullptr;
  }
  auto entry = std::make_unique<Cache::Data>(facts.modifiedSeconds, loaded, data);
  entry->modifiedNanoseconds = facts.modifiedNanoseconds;
  entry->fileSize = facts.size;
  const Cache::Data* stored = entry.get();
  cache.entries[key] = std::move(entry);
  use(stored);
}

}  // namespace

const unsigned char* File::cached_load(const std::wstring& path, unsigned long long& size) {
  const unsigned char* result = nullptr;
  try {
    withEntry(path, [&](const Cache::Data* entry) {
      if (entry == nullptr) return;
      size = entry->size;
      result = entry->data;
    });
  } catch (...) {
    return nullptr;
  }
  return result;
}

std::string File::cached_load(const std::wstring& path) {
  std::string text;
  try {
    withEntry(path, [&](const Cache::Data* entry) {
      if (entry != nullptr && entry->data != nullptr) {
        text.assign(reinterpret_cast<const char*>(entry->data),
                    static_cast<std::size_t>(entry->size));
      }
    });
  } catch (...) {
    return {};
  }
  return text;
}

}  // namespace TypesDll
