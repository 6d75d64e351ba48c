#pragma once
// Resource identifiers of the test dialogs.
#define IDD_TEST_DIALOG 100
#define IDC_TEST_EDIT 1001
#define IDC_TEST_BUTTON 1002
#define IDC_TEST_LIST 1003
