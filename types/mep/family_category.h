#ifndef TYPES_MEP_FAMILY_CATEGORY_H
#define TYPES_MEP_FAMILY_CATEGORY_H

// The categories of imported building-services families: a negative category number mapped to a
// name and to the content group under which the host files such families ("MEP_CONTENT",
// "MEP_FITTINGS", or empty outside the MEP groups). The library's 39 categories register
// themselves while the library is loaded.

#include <map>
#include <string>

#include "types/export.h"

namespace TypesDll::MEP {

class TYPESDLL_API FamilyCategory {
public:
  struct TYPESDLL_API FamilyCategoryData {
    // Registers the entry under its number unless one is registered there already (the first
    // registration wins).
    FamilyCategoryData(long long id, std::string name, std::wstring group);
    // An entry that goes away takes itself out of the registry.
    ~FamilyCategoryData();
    FamilyCategoryData(const FamilyCategoryData&) = delete;
    FamilyCategoryData& operator=(const FamilyCategoryData&) = delete;

    long long id;
    std::string name;
    std::wstring group;
  };

  // The registry, ordered by category number; created on first use and kept until the process
  // ends.
  static std::map<long long, FamilyCategoryData*>& getOSTlist();
  // The entry of the number, or null.
  static const FamilyCategoryData* find(long long id);
};

// True for the categories that carry a loss-method parameter: pipe fittings and accessories, duct
// fittings and accessories.
TYPESDLL_API bool hasLossMethodTypeParameter(long long category);

}  // namespace TypesDll::MEP

#endif
