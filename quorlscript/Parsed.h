#pragma once
// The result of parsing a piece of a scenario: the value, or the message that says why there
// is none.
#include <string>
#include <utility>
#include <variant>

namespace quorlscript
{

struct ParseError
{
    std::string message;
};

// A parse that gives nothing but success.
struct Done
{
};

template <class T = Done> class Parsed
{
public:
    Parsed(T value) : m_result(std::in_place_index<0>, std::move(value)) {}
    Parsed(ParseError error) : m_result(std::in_place_index<1>, std::move(error)) {}

    explicit operator bool() const noexcept { return m_result.index() == 0; }
    T& operator*() { return std::get<0>(m_result); }
    const T& operator*() const { return std::get<0>(m_result); }
    T* operator->() { return &std::get<0>(m_result); }
    const T* operator->() const { return &std::get<0>(m_result); }
    // Only when there is no value.
    const std::string& Error() const { return std::get<1>(m_result).message; }

private:
    std::variant<T, ParseError> m_result;
};

inline ParseError Fail(std::string message)
{
    return {std::move(message)};
}

} // namespace quorlscript
