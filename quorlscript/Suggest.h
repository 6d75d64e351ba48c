#pragma once
// The known word nearest to a mistyped one, for the parser's messages ("unknown directive
// devcie; did you mean device?").
#include <span>
#include <string>
#include <string_view>

namespace quorlscript
{

// "; did you mean <known>?" for the known word nearest to `word`, when one is near enough:
// the same but for case, or at most a third of its letters changed, added, dropped or swapped
// with a neighbour (at least one); otherwise empty. Of words as near, the first.
std::string DidYouMean(std::string_view word, std::span<const std::string_view> known);

// The same among IQuorlCtrl's methods (coded: only those that answer a result code).
std::string MethodSuggestion(std::string_view word, bool coded = false);

} // namespace quorlscript
