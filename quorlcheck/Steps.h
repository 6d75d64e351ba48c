#pragma once
// The checker's steps in the order they run: what each checks, and what it needs set up
// before it. The front process lists them (and skips those a lost worker cannot reach); the
// worker runs them.
#include <cstddef>
#include <span>
#include <string_view>

namespace quorlcheck
{

class ComponentUnderCheck;
class StepScope;

// What a step needs before it runs (flags); a worker that resumes after a lost one sets it up
// silently, and a step whose needs cannot be met is skipped with the reason.
enum Needs : unsigned
{
    kNothing = 0,
    kComponent = 1,               // created
    kEvents = 2 | kComponent,     // its events connected
    kOpenReader = 4 | kComponent, // a reader opened as the sample opens it automatically
    kEventsAndReader = kEvents | kOpenReader,
};

struct StepDef
{
    std::string_view id;
    std::string_view group;
    std::string_view title;
    unsigned needs; // Needs flags
    void (*run)(ComponentUnderCheck&, StepScope&);
};

std::span<const StepDef> AllSteps() noexcept;

// The place of the step `id` in `steps`; the table's size when it has none.
std::size_t IndexOfStep(std::span<const StepDef> steps, std::string_view id) noexcept;

} // namespace quorlcheck
