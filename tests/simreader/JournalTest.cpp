// The journal: one line per call with its input arguments, lifetime and connection lines.
#include "SimReaderFixture.h"

#include <functional>

namespace
{

// Pairs a call with the exact line it must leave, so a new method needs just one more row in the
// table.
struct CallCase
{
    // Takes the interface as a parameter and captures the test's out variables by reference, so it
    // may only run while that test's locals exist.
    std::function<void(IQuorlCtrl&)> call;
    std::string line;
};

} // namespace

TEST_F(SimReaderTest, EveryCallIsJournaledWithItsInputArguments)
{
    ASSERT_EQ(Create(), S_OK);
    short s = 0;
    LONG l = 0;
    short codes[256] = {};
    const CComBSTR quirky(L"a\"b\\c\r\nd\te模板Ω\U0001F600");
    const CComBSTR lone(std::wstring_view(L"x\xD800y", 3));
    const std::vector<CallCase> cases = {
        {[&](IQuorlCtrl& c) { c.OpenDevice(&s); }, "OpenDevice"},
        {[&](IQuorlCtrl& c) { c.CloseDevice(&s); }, "CloseDevice"},
        {[&](IQuorlCtrl& c) { c.StopGetFeature(&s); }, "StopGetFeature"},
        {[&](IQuorlCtrl& c) { c.StopGetTemplate(&s); }, "StopGetTemplate"},
        {[&](IQuorlCtrl& c) {
             CComBSTR b;
             c.GetSerialNumber(&b);
         },
         "GetSerialNumber"},
        {[&](IQuorlCtrl& c) { c.Reserved08(); }, "Reserved08"},
        {[&](IQuorlCtrl& c) { c.GetDeviceCode(&s); }, "GetDeviceCode"},
        {[&](IQuorlCtrl& c) { c.GetPid(&l); }, "GetPid"},
        {[&](IQuorlCtrl& c) { c.GetVid(&l); }, "GetVid"},
        {[&](IQuorlCtrl& c) { c.QueryDeviceValue1(&s); }, "QueryDeviceValue1"},
        {[&](IQuorlCtrl& c) { c.QueryDeviceValue2(&s); }, "QueryDeviceValue2"},
        {[&](IQuorlCtrl& c) { c.AutoSelectDevice(&s); }, "AutoSelectDevice"},
        {[&](IQuorlCtrl& c) { c.EnumDevices(codes, &s); }, "EnumDevices"},
        {[&](IQuorlCtrl& c) { c.SelectDevice(5); }, "SelectDevice 5"},
        {[&](IQuorlCtrl& c) { c.GetSensorCount(&s); }, "GetSensorCount"},
        {[&](IQuorlCtrl& c) { c.SetSensorIndex(static_cast<short>(40000)); }, "SetSensorIndex -25536"},
        {[&](IQuorlCtrl& c) {
             CComBSTR b;
             c.GetDeviceName(-3, &b);
         },
         "GetDeviceName -3"},
        {[&](IQuorlCtrl& c) { c.InitDevice(&s); }, "InitDevice"},
        {[&](IQuorlCtrl& c) { c.UninitDevice(&s); }, "UninitDevice"},
        {[&](IQuorlCtrl& c) { c.Reserved27(); }, "Reserved27"},
        {[&](IQuorlCtrl& c) {
             CComBSTR b;
             c.GetDeviceId(&b);
         },
         "GetDeviceId"},
        {[&](IQuorlCtrl& c) { c.MatchTemplate(quirky, nullptr, &s); },
         "MatchTemplate \"a\\\"b\\\\c\\r\\nd\te模板Ω\U0001F600\" null"},
        {[&](IQuorlCtrl& c) { c.MatchTemplate(lone, CComBSTR(L""), &s); }, "MatchTemplate \"x\uFFFDy\" \"\""},
        {[&](IQuorlCtrl& c) { c.Reserved34(); }, "Reserved34"},
        {[&](IQuorlCtrl& c) { c.OpenDeviceEx(1); }, "OpenDeviceEx 1"},
        {[&](IQuorlCtrl& c) { c.OpenDeviceEx(-70000); }, "OpenDeviceEx -70000"},
        {[&](IQuorlCtrl& c) { c.CloseDeviceEx(); }, "CloseDeviceEx"},
    };
    std::vector<std::string> expected = {"Created"};
    for (const CallCase& c : cases)
    {
        c.call(*ctrl);
        expected.push_back(c.line);
    }
    EXPECT_EQ(JournalLines(), expected);
}

TEST_F(SimReaderTest, LifetimeAndConnectionsAreJournaled)
{
    ASSERT_EQ(Create(), S_OK);
    DWORD cookie = 0;
    ASSERT_EQ(Connect(&sink, cookie), S_OK);
    CComPtr<IConnectionPointContainer> container;
    ASSERT_EQ(ctrl.QueryInterface(&container), S_OK);
    CComPtr<IConnectionPoint> point;
    ASSERT_EQ(container->FindConnectionPoint(DIID__IQuorlCtrlEvents, &point), S_OK);
    ASSERT_EQ(point->Unadvise(cookie), S_OK);
    // The cookie is no longer valid, so the call fails, yet it is journaled like the first; hence
    // the two "Unadvise" lines below.
    EXPECT_EQ(point->Unadvise(cookie), CONNECT_E_NOCONNECTION);
    // The connection point keeps the object alive; the last release destroys it.
    container.Release();
    // The caller's interface pointer is gone after this, but point still counts as a reference, so
    // "Destroyed" must not be in the journal yet.
    ctrl.Release();
    EXPECT_EQ(JournalLines(), (std::vector<std::string>{"Created", "Advise", "Unadvise", "Unadvise"}));
    point.Release();
    EXPECT_EQ(JournalLines().back(), "Destroyed");
    EXPECT_EQ(SimReaderCanUnloadNow(), S_OK);
}

// Late-bound callers reach the same methods through the type library.
TEST_F(SimReaderTest, DispatchCallsReachTheMethodsByName)
{
    UseScenario("device 7 seven\nresult OpenDeviceEx 0x00010005\n");
    ASSERT_EQ(Create(), S_OK);
    const auto dispid = [&](const wchar_t* name) {
        DISPID id = DISPID_UNKNOWN;
        LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
        EXPECT_EQ(ctrl->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK) << name;
        return id;
    };
    EXPECT_EQ(dispid(L"GetDeviceName"), 19);
    EXPECT_EQ(dispid(L"OpenDeviceEx"), 35);

    BSTR name = nullptr;
    VARIANT args[2];
    args[1].vt = VT_I2;
    args[1].iVal = 7;
    args[0].vt = VT_BYREF | VT_BSTR;
    args[0].pbstrVal = &name;
    DISPPARAMS params{args, nullptr, 2, 0};
    ASSERT_EQ(ctrl->Invoke(19, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, nullptr, nullptr, nullptr),
              S_OK);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, L"seven");
    ::SysFreeString(name);

    VARIANT mode;
    mode.vt = VT_I4;
    mode.lVal = 1;
    DISPPARAMS one{&mode, nullptr, 1, 0};
    ctrl->Invoke(35, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &one, nullptr, nullptr, nullptr);
    EXPECT_EQ(JournalLines(), (std::vector<std::string>{"Created", "GetDeviceName 7", "OpenDeviceEx 1"}));
}
