// The programs' view of an event's arguments.
#include "quorlcheck/EventShape.h"

#include "component/QuorlDispIds.h"
#include "classlib/Printf.h"

namespace quorlcheck
{
namespace
{

using classlib::Printf;

constexpr std::size_t kSwipeArgs = 6; // image, length, width, height, step, quality
constexpr std::size_t kReadyArgs = 5; // text, four numbers

bool IsText(const EventArg& arg)
{
    // Ignores the by-reference flag, so VT_BSTR and VT_BYREF | VT_BSTR both count as text.
    return (arg.type & ~VT_BYREF) == VT_BSTR;
}

} // namespace

std::string EventName(DISPID id)
{
    switch (id)
    {
    case DISPID_ONSWIPEIMAGE:
        return "OnSwipeImage";
    case DISPID_ONFEATUREREADY:
        return "OnFeatureReady";
    case DISPID_ONTEMPLATEREADY:
        return "OnTemplateReady";
    default:
        return Printf("event %ld", static_cast<long>(id));
    }
}

std::string ShapeProblem(const RawEvent& event)
{
    const std::string name = EventName(event.id);
    if (event.namedArgs != 0)
        return name + (event.namedArgs == ~0u ? " promised arguments and passed none" : " came with named arguments");
    const std::size_t wanted = event.id == DISPID_ONSWIPEIMAGE ? kSwipeArgs : kReadyArgs;
    if (event.args.size() != wanted)
        return Printf("%s came with %zu arguments instead of %zu: the programs' sinks drop it", name.c_str(),
                      event.args.size(), wanted);
    if (!IsText(event.args[0]))
        return Printf("%s's first argument has type %u, not a string: the programs' sinks drop it", name.c_str(),
                      static_cast<unsigned>(event.args[0].type));
    for (std::size_t i = 1; i < wanted; ++i)
        if (!event.args[i].number)
            return Printf("%s's argument %zu (type %u) is no number: the programs' sinks drop it", name.c_str(), i + 1,
                          static_cast<unsigned>(event.args[i].type));
    return {};
}

// Call only when ShapeProblem found nothing: the six arguments and their numbers are read
// unchecked. The image may still be null.
SwipeArgs SwipeOf(const RawEvent& event)
{
    const auto& a = event.args;
    SwipeArgs swipe;
    swipe.image = a[0].text;
    swipe.length = *a[1].number;
    swipe.width = static_cast<short>(*a[2].number);
    swipe.height = static_cast<short>(*a[3].number);
    swipe.step = static_cast<short>(*a[4].number);
    swipe.quality = static_cast<short>(*a[5].number);
    return swipe;
}

std::optional<std::wstring> ReadyTextOf(const RawEvent& event)
{
    // No value means either no arguments or a null text; an empty string comes back as a value of
    // length 0.
    return event.args.empty() ? std::nullopt : event.args[0].text;
}

} // namespace quorlcheck
