// The process-wide list of classification databases and the lookups over it.
#include "types/classification/classification_list.h"

#include <memory>
#include <mutex>

#include "types/classification/detail/item_search.h"
#include "types/classification/translation_file.h"
#include "types/core/context.h"
#include "types/files/path.h"

namespace TypesDll::ItemClassification {
namespace {

using Database::DataEntry;
using Database::Rule;
using List = std::vector<Database::File>;

struct ListState {
  std::mutex lock;
  std::shared_ptr<List> list;
};

ListState& state() {
  static ListState s;
  return s;
}

void loadFolder(const std::string& folder, List& list) {
  std::string pattern = folder;
  TypesDll::File::add_slash_to_path(pattern);
  pattern += "*.*";
  TypesDll::File::enumerate_files(
      pattern,
      [&list](const std::string& path) {
        if (TypesDll::File::to_lower(TypesDll::File::get_extension(path)) != "xml") return true;
        Database::File file;
        if (file.load(path)) {
          Database::applyTranslationFile(file, path, getLanguage());
          list.push_back(std::move(file));
        }
        return true;
      },
      false, TypesDll::File::Files);
}

std::shared_ptr<List> currentList() {
  ListState& s = state();
  {
    std::lock_guard guard(s.lock);
    if (s.list) return s.list;
  }
  // The folders are resolved before the list lock is taken: their own lock is never taken
  // while this one is held.
  const std::string folders[] = {
      TypesDll::File::folderA(Folders::CommonClassifications, ""),
      TypesDll::File::folderA(Folders::UserClassifications, ""),
  };
  std::lock_guard guard(s.lock);
  if (!s.list) {
    auto list = std::make_shared<List>();
    for (const std::string& folder : folders) {
      try {
        loadFolder(folder, *list);
      } catch (const std::exception&) {
        // A folder that cannot be read to the end contributes what was loaded.
      }
    }
    s.list = std::move(list);
  }
  return s.list;
}

template <typename Fill>
bool lookUp(const std::string& code, Fill fill) {
  const std::shared_ptr<List> list = currentList();
  for (Database::File& file : *list) {
    for (Rule& rule : file.rules) {
      if (DataEntry* entry = detail::searchItems(rule.data.root, code, false)) {
        fill(rule, *entry);
        return true;
      }
    }
  }
  return false;
}

void fillReference(const Rule& rule, const DataEntry& entry, ClassificationReference& out) {
  out = rule.reference;
  out.code = entry.code;
  out.name = entry.description;
}

}  // namespace

std::vector<Database::File>& getClassifications() { return *currentList(); }

void clearAllClassificationDatabases() {
  std::shared_ptr<List> released;
  {
    ListState& s = state();
    std::lock_guard guard(s.lock);
    released.swap(s.list);
  }
  // The last holder destroys the list, here or in a lookup that still searches it, outside the
  // lock.
}

bool getRelClassificationReferenceByCode(const std::string& code, ClassificationReference& out) {
  return lookUp(
      code, [&out](const Rule& rule, const DataEntry& entry) { fillReference(rule, entry, out); });
}

bool getRelClassificationReferenceByCode(const std::string& code, RelClassificationReference& out) {
  return lookUp(code, [&out](const Rule& rule, const DataEntry& entry) {
    fillReference(rule, entry, out.reference);
    out.relAssociatesClassificationName = rule.relAssociatesClassificationName;
  });
}

}  // namespace TypesDll::ItemClassification
