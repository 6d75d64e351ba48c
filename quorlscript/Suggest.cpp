#include "quorlscript/Suggest.h"
#include "component/QuorlMethods.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace quorlscript
{

namespace
{

char Lower(char c)
{
    return static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
}

// Edits from a to b, case ignored: a letter changed, added or dropped, or two neighbours
// swapped (the optimal string alignment distance).
size_t Distance(std::string_view a, std::string_view b)
{
    const size_t width = b.size() + 1;
    std::vector<size_t> d((a.size() + 1) * width);
    const auto at = [&](size_t i, size_t j) -> size_t& { return d[i * width + j]; };
    for (size_t i = 0; i <= a.size(); ++i)
        at(i, 0) = i;
    for (size_t j = 0; j <= b.size(); ++j)
        at(0, j) = j;
    for (size_t i = 1; i <= a.size(); ++i)
        for (size_t j = 1; j <= b.size(); ++j)
        {
            const size_t cost = Lower(a[i - 1]) == Lower(b[j - 1]) ? 0 : 1;
            size_t best = std::min({at(i - 1, j) + 1, at(i, j - 1) + 1, at(i - 1, j - 1) + cost});
            if (i > 1 && j > 1 && Lower(a[i - 1]) == Lower(b[j - 2]) && Lower(a[i - 2]) == Lower(b[j - 1]))
                best = std::min(best, at(i - 2, j - 2) + 1);
            at(i, j) = best;
        }
    return at(a.size(), b.size());
}

} // namespace

std::string DidYouMean(std::string_view word, std::span<const std::string_view> known)
{
    // A word that is known already is spelt right: whatever is wrong, it is not the spelling.
    if (std::find(known.begin(), known.end(), word) != known.end())
        return {};
    const size_t allowed = std::max<size_t>(1, word.size() / 3);
    const std::string_view* nearest = nullptr;
    size_t best = allowed + 1;
    for (const std::string_view& candidate : known)
    {
        const size_t d = Distance(word, candidate);
        // A word of one letter is near everything short: only its other case counts.
        if (d < best && d < word.size())
        {
            best = d;
            nearest = &candidate;
        }
    }
    return nearest ? "; did you mean " + std::string(*nearest) + "?" : std::string();
}

std::string MethodSuggestion(std::string_view word, bool coded)
{
    std::vector<std::string_view> names;
    for (const quorl::CtrlMethod& method : quorl::kCtrlMethods)
        if (method.coded || !coded)
            names.push_back(method.name);
    return DidYouMean(word, names);
}

} // namespace quorlscript
