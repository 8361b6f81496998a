#ifndef TYPES_CLASSIFICATION_DETAIL_XML_NESTING_H
#define TYPES_CLASSIFICATION_DETAIL_XML_NESTING_H

// How deep the XML reader of the property tree would nest when it reads a text. That reader
// recurses once per element level, so a file is measured before it is read.

#include <cstddef>
#include <string_view>

namespace TypesDll::ItemClassification::detail {

// The deepest element nesting that the reader reaches on `text` (up to its first zero byte,
// where the reader's copy ends): the reader's own rules for tags, attributes, comments, CDATA,
// processing instructions and DOCTYPE are followed, and the count stops where the reader would
// stop with an error. Stops counting once the depth exceeds `limit`.
std::size_t readerNestingDepth(std::string_view text, std::size_t limit);

}  // namespace TypesDll::ItemClassification::detail

#endif
