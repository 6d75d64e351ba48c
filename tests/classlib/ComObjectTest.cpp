// ComObject: QueryInterface answers each listed interface with a pointer of that interface's
// type (compared here with IIDs and casts written out independently), IUnknown with the
// first entry's, and nothing else; a reference taken and given back while the object is
// destroyed does not delete it again.
#include "SinkTestEvents.h"
#include "classlib/ComObject.h"

#include <gtest/gtest.h>
#include <objidl.h>

#include <functional>

namespace
{

// Every kind of entry but a part: a persist-stream interface with its base reached through
// it, IDispatch with a dispinterface answered by it, and an enumerator offered on demand.
class Dual final : public ComObject<Dual, ComRefs::Counted, IPersistStream, ComVia<IPersist, IPersistStream>, IDispatch,
                                    ComDispatchAs<_ISinkTestEvents>, ComOptional<IEnumUnknown>>
{
public:
    bool offersEnumerator = true;

    STDMETHODIMP GetClassID(CLSID*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP IsDirty() noexcept override { return E_NOTIMPL; }
    STDMETHODIMP Load(IStream*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP Save(IStream*, BOOL) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetSizeMax(ULARGE_INTEGER*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfoCount(UINT*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) noexcept override
    {
        return E_NOTIMPL;
    }
    STDMETHODIMP Next(ULONG, IUnknown**, ULONG*) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP Skip(ULONG) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP Reset() noexcept override { return E_NOTIMPL; }
    STDMETHODIMP Clone(IEnumUnknown**) noexcept override { return E_NOTIMPL; }

private:
    friend ComObject;
    ~Dual() = default;
    bool Offers(ComTag<IEnumUnknown>) const noexcept { return offersEnumerator; }
};

// A part that shares its owner's count, as a connection point does.
class FactoryPart final : public ComObject<FactoryPart, ComRefs::Outer, IClassFactory>
{
public:
    explicit FactoryPart(IUnknown& owner) noexcept : m_owner(owner) {}
    STDMETHODIMP CreateInstance(IUnknown*, REFIID, void**) noexcept override { return E_NOTIMPL; }
    STDMETHODIMP LockServer(BOOL) noexcept override { return E_NOTIMPL; }

private:
    friend ComObject;
    IUnknown& Outer() noexcept { return m_owner; }
    IUnknown& m_owner;
};

// An object whose IUnknown is a part of it that is no base class (as the recorder's face is).
class WithPart final : public ComObject<WithPart, ComRefs::Counted, ComPart<IClassFactory>, IPersist>
{
public:
    FactoryPart part{*static_cast<IPersist*>(this)};

    STDMETHODIMP GetClassID(CLSID*) noexcept override { return E_NOTIMPL; }

private:
    friend ComObject;
    ~WithPart() = default;
    IClassFactory* Part(ComTag<IClassFactory>) noexcept { return &part; }
};

template <class Object> struct Answer
{
    const char* name;
    const IID* iid;
    void* (*expected)(Object&); // null: not answered
};

template <class Object>
void ExpectAnswers(Object& object, IUnknown* asked, std::initializer_list<Answer<Object>> answers)
{
    for (const Answer<Object>& answer : answers)
    {
        void* out = reinterpret_cast<void*>(1);
        const HRESULT hr = asked->QueryInterface(*answer.iid, &out);
        void* const expected = answer.expected ? answer.expected(object) : nullptr;
        EXPECT_EQ(hr, expected ? S_OK : E_NOINTERFACE) << answer.name;
        EXPECT_EQ(out, expected) << answer.name;
        if (out)
        {
            EXPECT_EQ(static_cast<IUnknown*>(out)->Release(), 1u) << answer.name << ": one reference taken";
        }
    }
}

void* DualUnknown(Dual& d)
{
    return static_cast<IUnknown*>(static_cast<IPersistStream*>(&d));
}
void* DualStream(Dual& d)
{
    return static_cast<IPersistStream*>(&d);
}
void* DualPersist(Dual& d)
{
    return static_cast<IPersist*>(static_cast<IPersistStream*>(&d));
}
void* DualDispatch(Dual& d)
{
    return static_cast<IDispatch*>(&d);
}
void* DualEnumerator(Dual& d)
{
    return static_cast<IEnumUnknown*>(&d);
}

} // namespace

TEST(ComObject, EachListedInterfaceIsAnsweredWithItsOwnPointerFromEveryInterface)
{
    CComPtr<Dual> dual = Dual::Make();
    ASSERT_TRUE(dual);
    Dual& d = *dual;
    // IUnknown is the same from every interface; IPersist is IPersistStream's base, the
    // event interface is the IDispatch.
    for (IUnknown* asked :
         {static_cast<IUnknown*>(static_cast<IPersistStream*>(&d)), static_cast<IUnknown*>(static_cast<IDispatch*>(&d)),
          static_cast<IUnknown*>(static_cast<IEnumUnknown*>(&d))})
    {
        d.offersEnumerator = true;
        ExpectAnswers<Dual>(d, asked,
                            {{"IUnknown", &IID_IUnknown, DualUnknown},
                             {"IPersistStream", &IID_IPersistStream, DualStream},
                             {"IPersist", &IID_IPersist, DualPersist},
                             {"IDispatch", &IID_IDispatch, DualDispatch},
                             {"_ISinkTestEvents", &DIID__ISinkTestEvents, DualDispatch},
                             {"IEnumUnknown", &IID_IEnumUnknown, DualEnumerator},
                             {"IClassFactory (not listed)", &IID_IClassFactory, nullptr},
                             {"IPersistFile (not listed)", &IID_IPersistFile, nullptr}});
        // An optional interface withheld is not answered; the others still are.
        d.offersEnumerator = false;
        ExpectAnswers<Dual>(d, asked,
                            {{"IEnumUnknown withheld", &IID_IEnumUnknown, nullptr},
                             {"IPersist", &IID_IPersist, DualPersist},
                             {"IUnknown", &IID_IUnknown, DualUnknown}});
    }
    EXPECT_EQ(d.QueryInterface(IID_IUnknown, nullptr), E_POINTER);
}

TEST(ComObject, APartAnswersItsInterfaceAndIUnknownAndSharesTheCount)
{
    CComPtr<WithPart> object = WithPart::Make();
    ASSERT_TRUE(object);
    WithPart& o = *object;
    IPersist* base = &o;
    ExpectAnswers<WithPart>(
        o, base,
        {{"IUnknown", &IID_IUnknown, [](WithPart& w) -> void* { return static_cast<IUnknown*>(&w.part); }},
         {"IClassFactory", &IID_IClassFactory,
          [](WithPart& w) -> void* { return static_cast<IClassFactory*>(&w.part); }},
         {"IPersist", &IID_IPersist, [](WithPart& w) -> void* { return static_cast<IPersist*>(&w); }},
         {"IEnumUnknown (not listed)", &IID_IEnumUnknown, nullptr}});
    // The part's references are its owner's.
    EXPECT_EQ(o.part.AddRef(), 2u);
    EXPECT_EQ(base->Release(), 1u);
}

namespace
{

// Counts its destructions; its destructor runs `whileDestroyed` with itself first.
class Reentered final : public ComObject<Reentered, ComRefs::Counted, IPersist>
{
public:
    static inline int destroyed = 0;
    std::function<void(IPersist&)> whileDestroyed;

    STDMETHODIMP GetClassID(CLSID*) noexcept override { return E_NOTIMPL; }

private:
    friend ComObject;
    ~Reentered()
    {
        // Only the first time: a second destruction must show in the count, not recurse.
        if (destroyed++ == 0 && whileDestroyed)
            whileDestroyed(*this);
    }
};

} // namespace

TEST(ComObject, AReferenceTakenWhileTheObjectIsDestroyedDoesNotDeleteItAgain)
{
    const struct
    {
        const char* name;
        std::function<void(IPersist&)> call;
    } cases[] = {
        {"AddRef and Release",
         [](IPersist& self) {
             self.AddRef();
             self.Release();
         }},
        {"QueryInterface and Release",
         [](IPersist& self) {
             CComPtr<IUnknown> again;
             EXPECT_EQ(self.QueryInterface(IID_IUnknown, reinterpret_cast<void**>(&again)), S_OK);
         }},
    };
    for (const auto& c : cases)
    {
        Reentered::destroyed = 0;
        CComPtr<Reentered> object = Reentered::Make();
        ASSERT_TRUE(object);
        object->whileDestroyed = c.call;
        object.Release();
        EXPECT_EQ(Reentered::destroyed, 1) << c.name;
    }
}
