#pragma once
// The whole registry of the prefix as flat lines ("key\0value\0type\0bytes"), for telling
// what an install and an uninstall left changed. Keys whose values Wine itself changes on
// its own (see WholeRegistry.cpp) are left out.
#include <set>
#include <string>
#include <vector>

namespace release_test {

using RegistryLines = std::set<std::wstring>;

RegistryLines ReadWholeRegistry();
// The lines in one and not in the other, each marked with - or +, for failure messages.
std::vector<std::string> Differences(const RegistryLines& before, const RegistryLines& after);

} // namespace release_test
