#pragma once
// What the programs' sinks make of an event as it arrived: the parameters they take for each
// dispatch id, read as the type library declares them.
#include <optional>
#include <string>

#include "quorlcheck/EventSink.h"

namespace quorlcheck
{

// A swipe event's parameters, when the event has the shape the programs' sinks take.
struct SwipeArgs
{
    std::optional<std::wstring> image; // nothing: a null BSTR
    long length = 0;
    short width = 0;
    short height = 0;
    short step = 0;
    short quality = 0;
};

// Why the programs' sinks would drop this event (wrong argument count or types, named
// arguments); empty when they take it.
std::string ShapeProblem(const RawEvent& event);

// The swipe's parameters; call only for an OnSwipeImage whose ShapeProblem is empty.
SwipeArgs SwipeOf(const RawEvent& event);

// The text a ready event delivers; nothing for a null BSTR.
std::optional<std::wstring> ReadyTextOf(const RawEvent& event);

// "OnSwipeImage", "OnFeatureReady", "OnTemplateReady" or "event <id>".
std::string EventName(DISPID id);

} // namespace quorlcheck
