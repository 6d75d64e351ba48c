#pragma once
// The readers of the component's enumeration, listed by a main dialog at initialisation.
#include <algorithm>
#include <span>

#include "VemraQuorl.h"
#include "classlib/Bstr.h"
#include "classlib/Controls.h"
#include "classlib/String.h"
#include "readerdialog/ComponentText.h"

inline constexpr int kMaxReaders = 256; // the size of the code array EnumDevices fills

// Enumerates the readers into `codes` (cleared first) and `count`, logs the count with
// `countFormat` (0 for none or a negative count) and each name as a line, in enumeration
// order, and adds each name line to the sorted `list` with the address of its code as item
// data. A count above the array lists only the codes the array holds. `line` is the scratch
// string the lines are formatted in; `append` appends a text to the log. Returns whether
// any reader was reported.
template <class C, class Append>
bool ListReaders(IQuorlCtrl& ctrl, std::span<short, kMaxReaders> codes, short& count, const CListBox& list,
                 const C* countFormat, CStringT<C>& line, Append&& append)
{
    std::fill(codes.begin(), codes.end(), short{0});
    count = 0;
    ctrl.EnumDevices(codes.data(), &count);
    if (count <= 0)
    {
        line.Format(countFormat, 0);
        append(line);
        return false;
    }
    line.Format(countFormat, count);
    append(line);
    const int listed = std::min<int>(count, kMaxReaders);
    for (int i = 0; i < listed; ++i)
    {
        CComBSTR name;
        ctrl.GetDeviceName(codes[i], &name);
        const CStringT<C> text = ComponentText<C>(name);
        if constexpr (sizeof(C) == 1)
            line.Format("%s\r\n", text.GetString());
        else
            line.Format(L"%s\r\n", text.GetString());
        const int item = list.AddString(line.GetString());
        list.SetItemDataPtr(item, &codes[i]);
        append(line);
    }
    if (list.GetCount() > 0)
        list.SetCurSel(0);
    return true;
}
