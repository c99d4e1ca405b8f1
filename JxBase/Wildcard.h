#pragma once

#include <llvm/ADT/StringRef.h>

namespace kora {

/// Whether the whole text matches the pattern, in which `*` is any run of characters and `?` any one.
bool comparePattern(llvm::StringRef text, llvm::StringRef pattern, bool caseSensitive = false);

/// The same for texts that end at their first `end` character.
bool compareString(char const* text, char const* pattern, bool caseSensitive = false, char end = '\0');

} // namespace kora
