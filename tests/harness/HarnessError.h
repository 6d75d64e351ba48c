#pragma once
// What the harness throws when the program under test does not do what a test waits for;
// GoogleTest reports it as the failure of the running test.
#include <stdexcept>
#include <string>

namespace harness
{

class HarnessError : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

} // namespace harness
