// A COM object whose interface list is what its build defines: a sound list (the control),
// an interface answered by two entries, an interface reached through one that does not
// derive from it, or a dispinterface that is none.
#include "classlib/ComObject.h"

#include <objidl.h>

#if defined(ANSWERED_TWICE)
#define FIXTURE_ENTRIES IPersistStream, IPersistFile, ComVia<IPersist, IPersistStream>, ComVia<IPersist, IPersistFile>
#elif defined(VIA_UNRELATED)
#define FIXTURE_ENTRIES IPersistStream, IEnumUnknown, ComVia<IPersist, IEnumUnknown>
#elif defined(NOT_A_DISPINTERFACE)
#define FIXTURE_ENTRIES IPersistStream, IDispatch, ComDispatchAs<IPersist>
#else
#define FIXTURE_ENTRIES IPersistStream, IPersistFile, ComVia<IPersist, IPersistStream>
#endif

class Fixture final : public ComObject<Fixture, ComRefs::Counted, FIXTURE_ENTRIES>
{
    friend ComObject;
    ~Fixture() = default;
};

// Makes the compiler produce IUnknown's methods for the list.
const auto kQueryInterface = &Fixture::QueryInterface;
const auto kRelease = &Fixture::Release;
