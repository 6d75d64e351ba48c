#pragma once
// The one key=value parser of the scenario language, for every line kind that takes them
// (swipe, call and event lines). A pair is a bare key, the first '=' outside quotes, and the
// value, which may be quoted in whole or in part: quoting belongs to the value, so `"a=b"` is
// one quoted text and no pair, `"key"=x` is refused, and only a bare `null` is a null text.
// No key may be given twice.
#include "quorlscript/Parsed.h"
#include "quorlscript/ScenarioLexer.h"

#include <string>
#include <vector>

namespace quorlscript
{

struct KeyValue
{
    std::string key;
    std::string value;
    bool quoted = false; // some of the value was quoted
    bool isNull = false; // the bare word null (not quoted): a null text
};

// The tokens from `first` on, in their order.
Parsed<std::vector<KeyValue>> ParseKeyValues(const std::vector<Token>& tokens, size_t first);

} // namespace quorlscript
