#pragma once
// Actions with the values their verb takes and every other field at its default (the form
// the actions file reads back), made without designated initializers, for which GCC warns
// about every field left out.
#include <string>
#include <utility>

#include "tests/sessions/plan/Plan.h"

namespace sessions
{

inline Action ActionOf(Verb verb)
{
    Action action;
    action.verb = verb;
    return action;
}
inline Action ActionOf(Verb verb, int number)
{
    Action action = ActionOf(verb);
    action.number = number;
    return action;
}
inline Action ActionOf(Verb verb, std::string text)
{
    Action action = ActionOf(verb);
    action.text = std::move(text);
    return action;
}
inline Action ActionOf(Verb verb, Ending ending)
{
    Action action = ActionOf(verb);
    action.ending = ending;
    return action;
}
// The Finger Data dialog ended as it is.
inline Action FingerDataKept(Ending ending)
{
    Action action = ActionOf(Verb::FingerData, ending);
    action.keep = true;
    return action;
}
// The Finger Data dialog's edit set to `text`, then the dialog ended.
inline Action FingerDataTyped(Ending ending, std::string text)
{
    Action action = ActionOf(Verb::FingerData, ending);
    action.text = std::move(text);
    return action;
}

} // namespace sessions
