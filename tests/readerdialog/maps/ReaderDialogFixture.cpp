// A reader dialog that binds what its build defines: nothing of its own (the control), a
// MessageMap() of its own, or a second binding of a message the shared map binds.
#include <array>

#include "readerdialog/MainDialog.h"

class CFixtureDlg : public CReaderMainDialog<CFixtureDlg>
{
public:
    CFixtureDlg() : CReaderMainDialog(100, 128, {1001, 1002, 1003, 1004}) {}

    HRESULT OnSwipeImage(BSTR, long, short, short, short, short) { return S_OK; }
    HRESULT OnFeatureReady(BSTR, long, long, long, long) { return S_OK; }
    HRESULT OnTemplateReady(BSTR, long, long, long, long) { return S_OK; }
    void CloseReader(IQuorlCtrl&) {}

#ifdef BIND_PAINT_AGAIN
    static constexpr auto OwnMessageMap() { return std::to_array<MessageMapEntry<CFixtureDlg>>({{WM_PAINT, &CFixtureDlg::OnPaint}}); }
#else
    static constexpr auto OwnMessageMap() { return std::array<MessageMapEntry<CFixtureDlg>, 0>{}; }
#endif
#ifdef OWN_MESSAGE_MAP
    static constexpr auto MessageMap() { return OwnMessageMap(); }
#endif
};

int main()
{
    CFixtureDlg dialog;
    return dialog.DoModal() == -1 ? 0 : 1;
}
