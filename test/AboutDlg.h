#pragma once
// The about box: the program's icon, name and version; OK closes it.
#include <array>

#include "classlib/Dialog.h"
#include "test/resource.h"

class CAboutDlg : public CDialogImpl<CAboutDlg>
{
public:
    // No parent: the class library makes the main window (or its active pop-up) the owner.
    CAboutDlg() : CDialogImpl(IDD_ABOUTBOX) {}

    static constexpr std::array<MessageMapEntry<CAboutDlg>, 0> MessageMap() { return {}; }
};
