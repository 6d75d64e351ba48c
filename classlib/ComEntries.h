#pragma once
// The entries of a ComObject's interface list. Each names the interface it answers by its
// type: QueryInterface's IID is __uuidof of that type and its answer a pointer of that type,
// so an IID cannot be paired with another interface's pointer.
//
//   I                  an interface the class implements (a base class)
//   ComVia<I, Via>     I reached through another entry's interface Via (IDispatch through
//                      a dual interface): no base class of its own
//   ComDispatchAs<D>   the dispinterface D, answered by the object's IDispatch (an event sink)
//   ComPart<I>         a part of the object that is not a base class: the class answers
//                      `I* Part(ComTag<I>) noexcept`
//   ComOptional<I>     a base class answered only while `bool Offers(ComTag<I>) const noexcept`
//                      of the class says so
//
// IUnknown is answered by the first entry.
#include <oaidl.h>

#include <type_traits>

template <class I> struct ComTag
{
};

template <class I, class Via> struct ComVia
{
};
template <class D> struct ComDispatchAs
{
};
template <class I> struct ComPart
{
};
template <class I> struct ComOptional
{
};

namespace comentries
{

template <class... T> struct List
{
};

// The interface an entry answers, and the base classes it brings (none or one).
template <class E> struct Of
{
    static_assert(std::is_base_of_v<IUnknown, E>, "an entry is an interface or one of the Com... entries");
    using Answered = E;
    using Bases = List<E>;
    static constexpr bool optional = false;
};
template <class I, class Via> struct Of<ComVia<I, Via>>
{
    static_assert(std::is_base_of_v<I, Via>, "ComVia<I, Via>: Via must derive from I");
    using Answered = I;
    using Bases = List<>;
    static constexpr bool optional = false;
};
template <class D> struct Of<ComDispatchAs<D>>
{
    static_assert(std::is_base_of_v<IDispatch, D>, "ComDispatchAs<D>: D must be a dispinterface");
    using Answered = D;
    using Bases = List<>;
    static constexpr bool optional = false;
};
template <class I> struct Of<ComPart<I>>
{
    using Answered = I;
    using Bases = List<>;
    static constexpr bool optional = false;
};
template <class I> struct Of<ComOptional<I>>
{
    using Answered = I;
    using Bases = List<I>;
    static constexpr bool optional = true;
};

template <class... Lists> struct Concat;
template <> struct Concat<>
{
    using type = List<>;
};
template <class... A> struct Concat<List<A...>>
{
    using type = List<A...>;
};
template <class... A, class... B, class... Rest>
struct Concat<List<A...>, List<B...>, Rest...> : Concat<List<A..., B...>, Rest...>
{
};

// The base classes of an object with these entries.
template <class L> struct Implements;
template <class... I> struct Implements<List<I...>> : I...
{
};
template <class... Entries> using ImplementsAll = Implements<typename Concat<typename Of<Entries>::Bases...>::type>;

// How many of Entries answer the interface E answers.
template <class E, class... Entries> constexpr int Answering()
{
    return (0 + ... + int(std::is_same_v<typename Of<E>::Answered, typename Of<Entries>::Answered>));
}
// Whether no interface is answered by two entries.
template <class... Entries> constexpr bool Distinct()
{
    return ((Answering<Entries, Entries...>() == 1) && ...);
}

} // namespace comentries
