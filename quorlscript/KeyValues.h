#pragma once
// The one key=value parser of the scenario language, for every line kind that takes them
// (swipe, call and event lines): each token splits at its first '=', and no key may be
// given twice.
#include "quorlscript/Parsed.h"
#include "quorlscript/ScenarioLexer.h"

#include <string>
#include <vector>

namespace quorlscript {

struct KeyValue
{
    std::string key;
    std::string value;
    bool isNull = false; // the bare word null (not quoted): a null text
};

// The tokens from `first` on, in their order.
Parsed<std::vector<KeyValue>> ParseKeyValues(const std::vector<Token>& tokens, size_t first);

} // namespace quorlscript
