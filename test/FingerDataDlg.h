#pragma once
// The Finger Data dialog: the text of the last template or feature in an editable box,
// taken back when OK is pressed.
#include <array>

#include "classlib/DataExchange.h"
#include "classlib/Dialog.h"
#include "classlib/String.h"
#include "test/resource.h"

class CFingerDataDlg : public CDialogImpl<CFingerDataDlg>
{
public:
    // No parent: the class library makes the main window (or its active pop-up) the owner.
    explicit CFingerDataDlg(HWND parent = nullptr) : CDialogImpl(IDD_FINGER_DATA, parent) {}
    ~CFingerDataDlg() override = default;

    static constexpr std::array<MessageMapEntry<CFingerDataDlg>, 0> MessageMap() { return {}; }

    // Longest text OK accepts; loading the dialog also stops typing there.
    static constexpr int kMaxDataChars = 5000;

    CStringA m_strData;

protected:
    void DoDataExchange(CDataExchange& dx) override
    {
        CDialog::DoDataExchange(dx);
        DDX_Text(dx, IDC_FINGER_DATA, m_strData);
        DDV_MaxChars(dx, m_strData, kMaxDataChars);
    }
};
