#include "quorlscript/KeyValues.h"

#include <algorithm>

namespace quorlscript {

Parsed<std::vector<KeyValue>> ParseKeyValues(const std::vector<Token>& tokens, size_t first)
{
    std::vector<KeyValue> pairs;
    for (size_t i = first; i < tokens.size(); ++i) {
        const Token& token = tokens[i];
        const size_t eq = token.text.find('=');
        if (eq == std::string::npos)
            return Fail("expected key=value, not " + token.text);
        KeyValue kv{token.text.substr(0, eq), token.text.substr(eq + 1)};
        kv.isNull = !token.quoted && kv.value == "null";
        if (std::any_of(pairs.begin(), pairs.end(), [&](const KeyValue& p) { return p.key == kv.key; }))
            return Fail("key given twice: " + kv.key);
        pairs.push_back(std::move(kv));
    }
    return pairs;
}

} // namespace quorlscript
