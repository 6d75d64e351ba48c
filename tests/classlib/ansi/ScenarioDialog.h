#pragma once
// The test dialog template in the ANSI build: runs a scenario once it is shown and active,
// then ends unless the scenario ended it. Binds the edit and the list and exchanges the
// edit's text with an ANSI string, limited to m_maxChars bytes when that is set.
#include <windows.h>

#include <functional>

#include "classlib/Controls.h"
#include "classlib/DataExchange.h"
#include "classlib/Dialog.h"

class CScenarioDlg : public CDialogImpl<CScenarioDlg>
{
public:
    static constexpr UINT kRunScenario = WM_APP + 1;

    explicit CScenarioDlg(HWND parent = nullptr);

    static constexpr auto MessageMap()
    {
        return std::to_array<MessageMapEntry<CScenarioDlg>>({
            {WM_SHOWWINDOW, &CScenarioDlg::OnShowWindow},
            {kRunScenario, &CScenarioDlg::OnRunScenario},
        });
    }

    std::function<void(CScenarioDlg&)> m_scenario;
    CStringA m_text;
    int m_maxChars = 0;
    CEdit m_edit;
    CListBox m_list;
    bool m_activeWhenRun = false; // the scenario found this dialog the active window

protected:
    void DoDataExchange(CDataExchange& dx) override;

private:
    void OnShowWindow();
    void OnRunScenario();

    bool m_shown = false;
};

// Runs `inside` in a dialog that is the application's main window, started without a
// parent as a program's main dialog is.
void RunInMainDialog(const std::function<void(CScenarioDlg& main)>& inside);
