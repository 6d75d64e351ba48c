#pragma once
// A snapshot enumerator for IEnumConnections and IEnumConnectionPoints. Every item holds a
// reference of its own; Next hands out another one to the caller.
#include "classlib/Caught.h"
#include "classlib/ComObject.h"

#include <ocidl.h>

#include <vector>

namespace comserver
{

inline IUnknown* ItemObject(const CONNECTDATA& item) noexcept
{
    return item.pUnk;
}
inline IUnknown* ItemObject(IConnectionPoint* item) noexcept
{
    return item;
}

template <class IEnum, class Item>
class Enumerator final : public ComObject<Enumerator<IEnum, Item>, ComRefs::Counted, IEnum>
{
    using Base = ComObject<Enumerator<IEnum, Item>, ComRefs::Counted, IEnum>;

public:
    // Hands the caller an enumerator over the items, whose references it takes over (and
    // gives back when it cannot be made).
    static HRESULT Create(std::vector<Item> items, IEnum** out, size_t position = 0) noexcept
    {
        if (!out)
            return E_POINTER;
        *out = nullptr;
        // The items are moved only when the allocation has succeeded.
        CComPtr<Enumerator> made = Base::Make(items, position);
        if (!made)
        {
            for (auto& item : items)
                ItemObject(item)->Release();
            return E_OUTOFMEMORY;
        }
        *out = made.Detach();
        return S_OK;
    }

    STDMETHODIMP Next(ULONG count, Item* out, ULONG* fetched) noexcept override
    {
        if (!out || (count > 1 && !fetched))
            return E_POINTER;
        ULONG n = 0;
        for (; n < count && m_position < m_items.size(); ++n, ++m_position)
        {
            out[n] = m_items[m_position];
            ItemObject(out[n])->AddRef();
        }
        if (fetched)
            *fetched = n;
        return n == count ? S_OK : S_FALSE;
    }
    STDMETHODIMP Skip(ULONG count) noexcept override
    {
        const size_t left = m_items.size() - m_position;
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
        return Guarded("Clone", nullptr, [&] {
            std::vector<Item> copy = m_items;
            for (auto& item : copy)
                ItemObject(item)->AddRef();
            return Create(std::move(copy), out, m_position);
        });
    }

private:
    friend Base;

    Enumerator(std::vector<Item>& items, size_t position) noexcept : m_items(std::move(items)), m_position(position) {}
    ~Enumerator()
    {
        for (auto& item : m_items)
            ItemObject(item)->Release();
    }

    std::vector<Item> m_items;
    size_t m_position = 0;
};

} // namespace comserver
