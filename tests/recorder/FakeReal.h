#pragma once
// A real object made of a vtable of the test's own, for what the simulated reader cannot
// show: arguments of every kind in the slots it only journals, and events fired where it
// never fires them.
#include "VemraQuorl.h"

#include <initializer_list>
#include <utility>
#include <vector>

struct FakeReal
{
    const void* const* vtable;
    LONG refs = 1;
    // Answers QueryInterface for IConnectionPointContainer when set (the test keeps it alive).
    IConnectionPointContainer* events = nullptr;
};

// The fake's vtable: IUnknown, the given slots, and a method answering E_UNEXPECTED in
// every other one.
std::vector<const void*> FakeVtable(std::initializer_list<std::pair<unsigned, const void*>> methods = {});
