#pragma once
// A copy of the registry's parts a reader program could write (the user's and the machine's
// software keys, in the 32-bit view the programs see), to tell whether a session changed any
// key or value.
#include <map>
#include <optional>
#include <string>

namespace sessions
{

class RegistrySnapshot
{
public:
    static RegistrySnapshot Take();
    // The first difference from `before` (a key or value added, removed or changed), if any.
    std::optional<std::string> DifferenceFrom(const RegistrySnapshot& before) const;

private:
    // "root\path\key" for a key, "root\path\key\\value" with its type and data for a value.
    std::map<std::wstring, std::string> m_entries;
};

} // namespace sessions
