#include "quorlscript/KeyValues.h"

#include <algorithm>

namespace quorlscript
{

namespace
{

Parsed<KeyValue> SplitPair(const Token& token)
{
    const size_t eq = token.bareEquals;
    if (eq == std::string::npos)
        return Fail("expected key=value, not " + token.text);
    // In `"key"=x` the quote comes before the '=', so the key itself was quoted.
    if (token.quoteStart < eq)
        return Fail("a key is a bare word, not quoted: " + token.text);
    if (eq == 0)
        return Fail("missing key before = in " + token.text);
    // Only the first unquoted '=' splits: a=b=c gives key a and value b=c.
    KeyValue kv{token.text.substr(0, eq), token.text.substr(eq + 1), token.Quoted()};
    kv.isNull = !kv.quoted && kv.value == "null";
    return kv;
}

} // namespace

Parsed<std::vector<KeyValue>> ParseKeyValues(const std::vector<Token>& tokens, size_t first)
{
    std::vector<KeyValue> pairs;
    for (size_t i = first; i < tokens.size(); ++i)
    {
        auto kv = SplitPair(tokens[i]);
        if (!kv)
            return Fail(kv.Error());
        if (std::any_of(pairs.begin(), pairs.end(), [&](const KeyValue& p) { return p.key == kv->key; }))
            return Fail("key given twice: " + kv->key);
        pairs.push_back(std::move(*kv));
    }
    return pairs;
}

} // namespace quorlscript
