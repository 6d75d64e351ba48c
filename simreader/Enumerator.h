/*
 * Walks a fixed list of COM pointers behind a standard enumerator interface. The caller of Create
 * puts one reference per item into the vector; the enumerator takes these over and its destructor
 * releases them. Next, Skip and Reset move one position, and Clone passes a copy of the list, with
 * references of its own, through Create at the same position. The ItemObject overloads let one
 * template serve both item types.
 */
#pragma once
// A snapshot enumerator for IEnumConnections and IEnumConnectionPoints. Every item holds a
// reference of its own; Next hands out another one to the caller.
#include <ocidl.h>

#include <new>
#include <vector>

namespace simreader {

inline IUnknown* ItemObject(const CONNECTDATA& item) noexcept { return item.pUnk; }
inline IUnknown* ItemObject(IConnectionPoint* item) noexcept { return item; }

template <class IEnum, class Item>
class Enumerator final : public IEnum
{
public:
    // Creates the enumerator with one reference, handed to the caller in *out.
    static HRESULT Create(std::vector<Item> items, IEnum** out, size_t position = 0) noexcept
    {
        if (!out)
            return E_POINTER;
        // The items are moved only when the allocation has succeeded.
        *out = new (std::nothrow) Enumerator(std::move(items), position);
        if (*out)
            return S_OK;
        for (auto& item : items)
            ItemObject(item)->Release();
        return E_OUTOFMEMORY;
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) noexcept override
    {
        if (!object)
            return E_POINTER;
        if (iid != IID_IUnknown && iid != __uuidof(IEnum)) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        *object = static_cast<IEnum*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() noexcept override { return ::InterlockedIncrement(&m_refs); }
    STDMETHODIMP_(ULONG) Release() noexcept override
    {
        const ULONG refs = ::InterlockedDecrement(&m_refs);
        // The count is returned from the local, because m_refs no longer exists after the delete.
        if (refs == 0)
            delete this;
        return refs;
    }

    STDMETHODIMP Next(ULONG count, Item* out, ULONG* fetched) noexcept override
    {
        // Only a request for at most one item may omit fetched, since S_OK or S_FALSE then tells
        // the caller enough.
        if (!out || (count > 1 && !fetched))
            return E_POINTER;
        ULONG n = 0;
        for (; n < count && m_position < m_items.size(); ++n, ++m_position) {
            out[n] = m_items[m_position];
            ItemObject(out[n])->AddRef();
        }
        if (fetched)
            *fetched = n;
        // With 3 items left, Next(5) hands out 3 and returns S_FALSE.
        return n == count ? S_OK : S_FALSE;
    }
    STDMETHODIMP Skip(ULONG count) noexcept override
    {
        const size_t left = m_items.size() - m_position;
        // Comparing with what is left keeps m_position from passing the end: Skip(5) with 2 left
        // moves by 2 and returns S_FALSE.
        m_position += count < left ? count : left;
        return count <= left ? S_OK : S_FALSE;
    }
    STDMETHODIMP Reset() noexcept override
    {
        m_position = 0;
        return S_OK;
    }
    STDMETHODIMP Clone(IEnum** out) noexcept override
    {
        try {
            // This copy can throw, but no reference has been added yet, so the catch below has
            // none to undo.
            std::vector<Item> copy = m_items;
            for (auto& item : copy)
                ItemObject(item)->AddRef();
            return Create(std::move(copy), out, m_position);
        } catch (...) {
            return E_OUTOFMEMORY;
        }
    }

private:
    Enumerator(std::vector<Item> items, size_t position) noexcept
        : m_items(std::move(items)), m_position(position)
    {
    }
    ~Enumerator()
    {
        for (auto& item : m_items)
            ItemObject(item)->Release();
    }

    std::vector<Item> m_items;
    size_t m_position = 0;
    // Starts at 1 for the creator, so Create hands the object out without an AddRef.
    LONG m_refs = 1;
};

} // namespace simreader
