#pragma once
// Text that a line-based file format takes as it is: UTF-8 without overlong forms or surrogates,
// and no control characters (a tab only where the caller allows it).
#include <string_view>

bool IsCleanText(std::string_view text, bool tabAllowed);
