#pragma once
// The frame both reader programs' main dialogs share: the controls and component state both
// have, the component with its event sink, the program icon (128) that the window shows,
// paints while minimised and gives for dragging, the start-up, the data-exchange refresh after
// each new preview, and the tear-down.
//
// Start-up and tear-down belong to the base, so that no dialog can leave them out. The base's
// OnInitDialog (final) runs the framework's dialog start-up, the reader start-up (icons, the
// preview's style, the component created and its events connected) and then T's own,
// `BOOL OnReaderDialogInit()`, whose result it returns; T gives the texts of the start-up's
// failures as `static constexpr ReaderStartTexts<C> kStartTexts` and its log as
// `AppendLog(CStringT<C>)`. At WM_DESTROY the base takes back the last preview, lets T make its
// own closing calls (`void CloseReader(IQuorlCtrl&)`, only while a component is held) and then
// lets the component go.
//
// The base binds its handlers itself: T lists only its own bindings, in a public
// `static constexpr auto OwnMessageMap()`, which MessageMap() chains after the shared ones.
// Each shared binding is checked when the dialog compiles, so none can be dropped.
#include <windows.h>

#include <array>
#include <concepts>
#include <type_traits>

#include "VemraQuorl.h"
#include "classlib/Controls.h"
#include "classlib/DataExchange.h"
#include "classlib/Dialog.h"
#include "classlib/Handle.h"
#include "classlib/MinimisedIcon.h"
#include "classlib/WinApp.h"
#include "imaging/PreviewMessage.h"
#include "imaging/StretchImage.h"
#include "readerdialog/ReaderComponent.h"
#include "readerdialog/ReaderList.h"

// The ids of the controls both main dialogs have.
struct ReaderControlIds
{
    int deviceList;
    int preview;
    int log;
    int saveImages;
};

// The texts of a reader dialog's start-up, in its character type.
template <class C> struct ReaderStartTexts
{
    // The message box when the component cannot be created; the dialog then ends.
    const C* creationFailure;
    // The log line, a format of the failure's HRESULT (as "%08X"), when the component's events
    // cannot be connected: the dialog goes on without them.
    const C* eventsNotConnected;
};

template <class T> class CReaderMainDialog : public CDialogImpl<T>
{
public:
    CReaderMainDialog(UINT templateId, UINT iconId, const ReaderControlIds& ids, HWND parent = nullptr) noexcept
        : CDialogImpl<T>(templateId, parent),
          m_hIcon(::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(iconId))), m_ids(ids)
    {
    }

    // The shared bindings, then T's own.
    static constexpr auto MessageMap() { return ChainMessageMaps(SharedMessageMap(), T::OwnMessageMap()); }

protected:
    bool Dispatch(UINT message, WPARAM wParam, LPARAM lParam, INT_PTR& result) final
    {
        CheckDialog();
        return CDialogImpl<T>::Dispatch(message, wParam, lParam, result);
    }

    void DoDataExchange(CDataExchange& dx) override
    {
        CDialog::DoDataExchange(dx);
        DDX_Control(dx, m_ids.deviceList, m_listDevices);
        DDX_Control(dx, m_ids.preview, m_staticImage);
        DDX_Control(dx, m_ids.log, m_editLog);
        DDX_Control(dx, m_ids.saveImages, m_checkSaveImages);
    }

    // Start-up, the same steps in every reader dialog: the framework's (controls bound and
    // filled), the program icon in both sizes, the preview frame turned into a centred bitmap
    // display (its kind in the low four style bits), the component created and its events
    // connected, then T's own start-up. A component that cannot be created is told in a
    // message box and cancels the dialog; events that cannot be connected are told in the log.
    BOOL OnInitDialog() final
    {
        CheckDialog();
        T& self = static_cast<T&>(*this);
        CDialog::OnInitDialog();
        this->SetIcon(m_hIcon, TRUE);
        this->SetIcon(m_hIcon, FALSE);
        m_staticImage.ModifyStyle(0x000F, SS_BITMAP | SS_CENTERIMAGE);

        const ComponentStart start = m_pCtrl.Create(self);
        if (FAILED(start.creation))
        {
            AfxMessageBox(T::kStartTexts.creationFailure, MB_OK);
            this->CDialog::OnCancel();
            return FALSE;
        }
        if (FAILED(start.events))
        {
            CStringT<TextChar<>> line;
            line.Format(T::kStartTexts.eventsNotConnected, static_cast<unsigned int>(start.events));
            self.AppendLog(line);
        }
        return self.OnReaderDialogInit();
    }

    // Not minimised: the dialog's default painting follows this handler.
    void OnPaint() { PaintMinimisedIcon(*this, m_hIcon); }
    LRESULT OnQueryDragIcon(WPARAM, LPARAM) { return reinterpret_cast<LRESULT>(m_hIcon); }
    LRESULT OnUpdateDialogData(WPARAM, LPARAM)
    {
        this->UpdateData(FALSE);
        return 0;
    }
    // The window goes by any route: the last preview belongs to the dialog once the image
    // control lets it go; T's closing calls come before the component is let go.
    void OnDestroy()
    {
        UniqueBitmap lastPreview(m_staticImage.SetBitmap(nullptr));
        if (!m_pCtrl)
            return;
        static_cast<T&>(*this).CloseReader(*m_pCtrl);
        m_pCtrl.Close();
    }

    // A shared icon resource: never destroyed.
    HICON m_hIcon;
    CListBox m_listDevices;
    CStatic m_staticImage;
    CEdit m_editLog;
    CButton m_checkSaveImages;
    ReaderComponent<T> m_pCtrl;
    CStretchImage m_stretchImage;
    short m_nDeviceCount = 0;
    BOOL m_bDeviceOpen = FALSE;
    BOOL m_bTemplateReady = FALSE;
    BOOL m_bFeatureReady = FALSE;
    short m_deviceCodes[kMaxReaders] = {};

private:
    // The character type of T's texts (read only once T is complete).
    template <class D = T> using TextChar = std::remove_cvref_t<decltype(*D::kStartTexts.creationFailure)>;

    // What T must be for the shared start-up, bindings and tear-down to hold: checked where
    // the dialog's virtual functions are compiled.
    static constexpr void CheckDialog()
    {
        using B = CReaderMainDialog;
        static_assert(
            requires {
                T::kStartTexts.creationFailure;
                T::kStartTexts.eventsNotConnected;
            },
            "a reader dialog gives its start-up texts as static constexpr ReaderStartTexts<C> kStartTexts");
        static_assert(std::is_same_v<decltype(&T::OnInitDialog), BOOL (B::*)()>,
                      "a reader dialog's start-up is the base's OnInitDialog: put the dialog's own steps in "
                      "BOOL OnReaderDialogInit(), which the base calls after the component is created");
        static_assert(
            requires(T & dialog) {
                {
                    dialog.OnReaderDialogInit()
                    } -> std::same_as<BOOL>;
            },
            "a reader dialog has its own start-up, BOOL OnReaderDialogInit() (public), called by "
            "the base's OnInitDialog after the component is created");
        static_assert(
            requires(T & dialog, IQuorlCtrl & ctrl) { dialog.CloseReader(ctrl); },
            "a reader dialog has its closing calls, void CloseReader(IQuorlCtrl&) (public), called "
            "by the base at WM_DESTROY");
        static_assert(
            requires(T & dialog, CStringT<TextChar<>> text) { dialog.AppendLog(text); },
            "a reader dialog has its log, AppendLog(CStringT<C>) (public), where the base reports "
            "events that could not be connected");

        static_assert(&T::MessageMap == &B::MessageMap,
                      "a reader dialog lists its bindings in OwnMessageMap(); a MessageMap() of its own "
                      "would drop the shared ones");
        constexpr auto shared = SharedMessageMap();
        static_assert(Binds(shared, WM_PAINT), "the shared map must bind WM_PAINT (the minimised icon)");
        static_assert(Binds(shared, WM_QUERYDRAGICON), "the shared map must bind WM_QUERYDRAGICON (the drag icon)");
        static_assert(Binds(shared, WM_DESTROY), "the shared map must bind WM_DESTROY (the tear-down)");
        static_assert(Binds(shared, kPreviewShownMessage),
                      "the shared map must bind the preview message (the data exchange after each preview)");
    }

    // The bindings every reader dialog has, each to the base's own handler.
    static constexpr auto SharedMessageMap()
    {
        using B = CReaderMainDialog;
        return std::to_array<MessageMapEntry<T>>({
            {WM_PAINT, &B::OnPaint},
            {WM_QUERYDRAGICON, &B::OnQueryDragIcon},
            {WM_DESTROY, &B::OnDestroy},
            {kPreviewShownMessage, &B::OnUpdateDialogData},
        });
    }

    ReaderControlIds m_ids;
};
