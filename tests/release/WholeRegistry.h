#pragma once
// The whole registry of the prefix as flat lines (a key's path, and "path\0value" for each of
// its values as Wine saves it: "name"=data), for telling what an install and an uninstall
// left changed. Keys whose values Wine itself changes on its own (see WholeRegistry.cpp) are
// left out, and so are volatile keys, which Windows drops at its next start.
#include <set>
#include <string>
#include <vector>

namespace release_test
{

using RegistryLines = std::set<std::wstring>;

RegistryLines ReadWholeRegistry();
// The lines in one and not in the other, each marked with - or +, for failure messages.
std::vector<std::string> Differences(const RegistryLines& before, const RegistryLines& after);

} // namespace release_test
